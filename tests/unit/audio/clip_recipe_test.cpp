// Clips made from recipes: what a scene file may say about them, and the sound they make.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipSynth.h"
#include "platform/scene/SceneManager.h"
#include "tests/unit/support/Fixture.h"

namespace {

// Samples per second in the synthesis tests, so kRate / 4 is the index of the sample at 0.25 s.
constexpr int kRate = 8000;

class ClipRecipes : public puppy_test::EngineTest {
protected:
    // Pastes the clip's JSON text as it stands into a scene with that one asset and returns the
    // file's path. The stream is a temporary, so the file is closed before the path is used. A
    // second call overwrites the first scene.
    std::string sceneWith(const std::string& clip) {
        std::string path = tempDir().file("Clips.json");
        std::ofstream(path, std::ios::binary) << R"({"assets": {"clips": {"chime": )" + clip + R"(}}, "objects": []})";
        return path;
    }
    // Returns the clip as the scene manager read it, or null if the scene has none; a failed load
    // is also recorded as a test failure. The pointer shares ownership, so a clip stays valid
    // after another one is loaded.
    eng::AssetRef<eng::AudioClip> loaded(const std::string& clip) {
        sceneWith(clip);
        auto& scenes = engine.service<eng::SceneManager>();
        scenes.setSceneDir(tempDir().path().string());
        if (!scenes.load("Clips")) ADD_FAILURE() << scenes.lastError();
        // No frame runs here, so the end-of-frame work is done by hand before the new scene's
        // assets are looked up.
        engine.flushEndOfFrame();
        auto it = engine.scene().assets.find("clip:chime");
        return it == engine.scene().assets.end() ? nullptr : std::static_pointer_cast<const eng::AudioClip>(it->second);
    }
};

TEST_F(ClipRecipes, ARecipeIsReadWithDefaultsForWhatItLeavesOut) {
    auto clip = loaded(R"({"length": 1, "synth": {"tones": [
        {"wave": "square", "at": 0.25, "length": 0.5, "pitch": 220, "to": 440, "volume": 0.8, "attack": 0.1, "release": 0.2},
        {"wave": "noise"}]}})");
    // Stops the test here if clip or recipe is missing, before either is dereferenced.
    ASSERT_TRUE(clip && clip->synth);
    ASSERT_EQ(clip->synth->tones.size(), 2u);
    const eng::Tone& a = clip->synth->tones[0];
    EXPECT_EQ(a.wave, eng::Wave::Square);
    EXPECT_FLOAT_EQ(a.at, 0.25f);
    EXPECT_FLOAT_EQ(a.length, 0.5f);
    EXPECT_FLOAT_EQ(a.pitch, 220);
    EXPECT_FLOAT_EQ(a.to, 440);
    EXPECT_FLOAT_EQ(a.volume, 0.8f);
    EXPECT_FLOAT_EQ(a.attack, 0.1f);
    EXPECT_FLOAT_EQ(a.release, 0.2f);
    const eng::Tone& b = clip->synth->tones[1];
    // What the second tone leaves out is compared with a default Tone instead of fixed numbers, so
    // a changed default does not break the test.
    eng::Tone defaults;
    EXPECT_EQ(b.wave, eng::Wave::Noise);
    EXPECT_FLOAT_EQ(b.at, defaults.at);
    EXPECT_FLOAT_EQ(b.length, defaults.length);
    EXPECT_FLOAT_EQ(b.pitch, defaults.pitch);
    EXPECT_FLOAT_EQ(b.volume, defaults.volume);
    // A clip with a file keeps it, and has no recipe.
    auto file = loaded(R"({"length": 0.6, "file": "sounds/bark.wav"})");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->file, "sounds/bark.wav");
    EXPECT_FALSE(file->synth);
}

TEST_F(ClipRecipes, ABadRecipeIsRefusedAtThePathOfItsFault) {
    struct Case {
        const char* clip;
        std::string message;  // after "<file>: "
    };
    // A message starts with the JSON path of the value at fault, with tones counted from 0, so a
    // bad pitch in the second tone is found at tones/1/pitch. The case with "at" pins the edge: a
    // start at 0.5 s in a clip of 0.5 s is already too late.
    const std::vector<Case> cases = {
        {R"({"length": 1, "synth": []})",
         R"(/assets/clips/chime/synth: expected a recipe {"tones": [...]}, got an array)"},
        {R"({"length": 1, "synth": {}})", "/assets/clips/chime/synth/tones: expected an array of one tone or more"},
        {R"({"length": 1, "synth": {"tones": []}})",
         "/assets/clips/chime/synth/tones: expected an array of one tone or more"},
        {R"({"length": 1, "synth": {"tones": [{}], "loud": 1}})", "/assets/clips/chime/synth/loud: unknown key"},
        {R"({"length": 1, "synth": {"tones": [{"wave": "bark"}]}})",
         "/assets/clips/chime/synth/tones/0/wave: no enumeration value named \"bark\""},
        {R"({"length": 1, "synth": {"tones": [{}, {"pitch": 0}]}})",
         "/assets/clips/chime/synth/tones/1/pitch: expected a pitch of 1 to 20000 Hz, got 0"},
        {R"({"length": 1, "synth": {"tones": [{"to": 30000}]}})",
         "/assets/clips/chime/synth/tones/0/to: expected a pitch of 1 to 20000 Hz, got 30000"},
        {R"({"length": 1, "synth": {"tones": [{"volume": 1.5}]}})",
         "/assets/clips/chime/synth/tones/0/volume: expected a volume of 0 to 1, got 1.5"},
        {R"({"length": 1, "synth": {"tones": [{"attack": -1}]}})",
         "/assets/clips/chime/synth/tones/0/attack: expected a time of 0 s or more, got -1"},
        {R"({"length": 1, "synth": {"tones": [{"length": "long"}]}})",
         "/assets/clips/chime/synth/tones/0/length: expected a number, got \"long\""},
        {R"({"length": 0.5, "synth": {"tones": [{"at": 0.5}]}})",
         "/assets/clips/chime/synth/tones/0/at: the tone starts at or after the end of the clip (its length is 0.5 s)"},
        {R"({"length": 1, "synth": {"tones": [3]}})",
         "/assets/clips/chime/synth/tones/0: expected a tone {\"wave\", \"at\", \"length\", \"pitch\", \"to\", "
         "\"volume\", ...}, got 3"},
        {R"({"length": 1, "file": "a.wav", "synth": {"tones": [{}]}})",
         "/assets/clips/chime/synth: a clip plays a file or a recipe, not both"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        std::string path = sceneWith(c.clip);
        std::vector<std::string> faults = eng::checkSceneFile(path);
        // This check also fails when no fault was found, and back() must not be called on an empty
        // list then.
        ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "" : faults.back());
        EXPECT_EQ(faults[0].substr(0, path.size() + 2), path + ": ");
        // Only as much text as the table gives is compared, so a message may go on after it.
        EXPECT_EQ(faults[0].substr(path.size() + 2).substr(0, c.message.size()), c.message) << faults[0];
    }
}

// Sign changes of a stretch of samples: twice the pitch of a plain wave, per second.
int crossings(const std::vector<float>& s, size_t from, size_t to) {
    // Zero counts as positive, so a wave that touches zero and turns back adds nothing. Pairs stay
    // within from and to, the end excluded; a range of fewer than two samples gives 0.
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}

float peak(const std::vector<float>& s, size_t from, size_t to) {
    // An empty range also gives 0, and a result of 0 otherwise means that the whole stretch is
    // silent.
    float p = 0;
    for (size_t i = from; i < to; ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

TEST_F(ClipRecipes, AToneSoundsAtItsPitchOnlyWithinItsSpan) {
    for (eng::Wave wave : {eng::Wave::Sine, eng::Wave::Square, eng::Wave::Triangle, eng::Wave::Saw}) {
        SCOPED_TRACE(int(wave));
        eng::Tone t;
        t.wave = wave;
        t.at = 0.25f;
        t.length = 0.5f;
        t.pitch = 200;
        t.volume = 0.5f;
        std::vector<float> s = eng::synthesize({{t}}, 1, kRate);
        ASSERT_EQ(s.size(), size_t(kRate));
        EXPECT_EQ(peak(s, 0, kRate / 4), 0) << "sounds before it starts";
        // Sample 6000 lies exactly on the tone's end at 0.75 s, so the silence is checked from
        // 6001 on.
        EXPECT_EQ(peak(s, kRate * 3 / 4 + 1, kRate), 0) << "sounds after it ends";
        // 0.4 s in the middle of it, clear of the fades: 200 Hz crosses zero 160 times.
        EXPECT_NEAR(crossings(s, kRate * 3 / 10, kRate * 7 / 10), 160, 3);
        // A period is 40 samples long and none of them has to fall on a crest, hence the margin.
        EXPECT_NEAR(peak(s, kRate * 3 / 10, kRate * 7 / 10), 0.5f, 0.03f);
    }
}

TEST_F(ClipRecipes, AGlideRisesAndTheFadesShapeTheTone) {
    eng::Tone t;
    t.pitch = 100;
    t.to = 300;
    t.attack = 0.1f;
    t.release = 0.1f;
    t.volume = 1;
    std::vector<float> s = eng::synthesize({{t}}, 1, kRate);
    // A straight glide from 100 to 300 Hz would average 125 Hz in the first quarter and 275 Hz in
    // the last, which makes about 62 crossings against 137, so less than half.
    EXPECT_LT(crossings(s, 0, kRate / 4), crossings(s, kRate * 3 / 4, kRate) / 2);
    // These 80 samples are 0.01 s, a tenth of the attack. A straight fade would reach about 0.1 by
    // then, which is under the limit.
    EXPECT_LT(peak(s, 0, kRate / 100), 0.15f) << "the attack starts quiet";
    EXPECT_GT(peak(s, kRate * 4 / 10, kRate * 6 / 10), 0.95f);
    EXPECT_LT(peak(s, kRate - kRate / 100, kRate), 0.15f) << "the release ends quiet";
}

TEST_F(ClipRecipes, NoiseIsTheSameEveryTimeAndTonesAddUpWithinFullScale) {
    eng::Tone noise;
    noise.wave = eng::Wave::Noise;
    noise.pitch = 2000;
    // The same recipe is synthesized twice and compared sample by sample, so noise that differed
    // from call to call would fail.
    std::vector<float> a = eng::synthesize({{noise}}, 0.5f, kRate), b = eng::synthesize({{noise}}, 0.5f, kRate);
    EXPECT_EQ(a, b);
    EXPECT_GT(peak(a, 0, a.size()), 0.05f);

    eng::Tone loud;
    loud.wave = eng::Wave::Square;
    loud.volume = 1;
    // Without fades both square waves are at full volume from the start. In step they would add up
    // to 2, so a peak of 1 shows that the sum is held to full scale.
    loud.attack = loud.release = 0;
    std::vector<float> sum = eng::synthesize({{loud, loud}}, 0.1f, kRate);
    EXPECT_FLOAT_EQ(peak(sum, 0, sum.size()), 1.0f);
    // A tone longer than the clip is cut at its end.
    loud.length = 5;
    // The clip's length alone sets the size: 0.1 s makes 800 samples, although the tone asks for 5
    // s.
    EXPECT_EQ(eng::synthesize({{loud}}, 0.1f, kRate).size(), size_t(kRate / 10));
}

}  // namespace
