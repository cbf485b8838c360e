// The device's sound output through SDL, heard back through SDL's disk driver, which writes
// what the device would play into a file (32-bit float stereo, as the output asks for).
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundOutput.h"
#include "platform/audio/sdl/SdlSoundBackend.h"
#include "platform/scene/SceneManager.h"
#include "platform/speech/Speech.h"
#include "platform/speech/WavWriter.h"
#include "platform/speech/espeak/EspeakSpeechBackend.h"
#include "tests/unit/support/Fixture.h"

namespace {

// Points SDL at its disk driver before a test opens a backend, and gives the tests helpers to load
// a one-sound scene, open and close the output, and measure the recorded file. The driver is
// chosen when the device opens, so the environment has to be set first.
class SdlOutput : public puppy_test::EngineTest {
protected:
    SdlOutput() {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", output().c_str(), 1);
    }
    // The environment belongs to the whole process, so it is cleared for the tests that run
    // afterwards.
    ~SdlOutput() override {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
    }
    std::string output() { return tempDir().file("device.raw"); }

    // A scene whose one object plays `clip` when it loads (or on Play()).
    void loadScene(const std::string& clip, bool playOnAwake = true) {
        // `clip` is pasted in as raw JSON and must be a complete object. The temporary stream
        // closes at the end of this statement, so the file is fully written before the scene is
        // loaded.
        std::ofstream(tempDir().file("Sound.json"), std::ios::binary)
            << R"({"assets": {"clips": {"chime": )" + clip + R"(}}, "objects": [{"name": "Bell", "components": [
                  {"type": "AudioSource", "clip": "clip:chime", "playOnAwake": )" +
                   (playOnAwake ? "true" : "false") + "}]}]}";
        auto& scenes = engine.service<eng::SceneManager>();
        scenes.setSceneDir(tempDir().path().string());
        // A failed ASSERT leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(scenes.load("Sound")) << scenes.lastError();
        engine.flushEndOfFrame();
    }
    void openOutput() {
        std::string why;
        auto backend = eng::SdlSoundBackend::open(engine, tempDir().path().string(), &why);
        ASSERT_TRUE(backend) << why;
        engine.service<eng::SoundOutput>().setBackend(std::move(backend));
    }
    // A file that does not exist yet counts as 0 bytes, so callers can poll from before the
    // device's first write.
    size_t bytesWritten() {
        std::error_code ec;
        auto n = std::filesystem::file_size(output(), ec);
        return ec ? 0 : size_t(n);
    }
    // Counts single floats over both channels, so one loud stereo frame adds two. The whole file
    // is read from its start on each call, and a partly written last sample is left out by the
    // division.
    size_t loudSamples() {
        std::string bytes = puppy_test::readBytes(output());
        std::vector<float> samples(bytes.size() / sizeof(float));
        // Read while the device may not have written anything yet: no copy from nothing.
        if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        size_t loud = 0;
        for (float s : samples) loud += std::abs(s) > 0.01f;
        return loud;
    }
    // Speech is detached as well, because its backend may be feeding the sound backend's speech
    // input.
    void closeOutput() {
        engine.service<eng::SoundOutput>().setBackend(nullptr);
        engine.service<eng::Speech>().setBackend(nullptr);
    }
    // The device plays in real time on its own thread: these wait on what it has written, with
    // a bound far beyond what any of them needs, and then close it.
    // Lets `seconds` more of output be written, then counts what is not silent in all of it.
    size_t loudSamplesInTheNext(double seconds) {
        // The reference cast throws if the current backend is not the SDL one, so the output must
        // be open here.
        const int rate = dynamic_cast<eng::SdlSoundBackend&>(engine.service<eng::SoundOutput>().backend()).sampleRate();
        // A frame is two floats, 8 bytes. At a rate of 48000, for example, 0.3 seconds are 14400
        // frames or 115200 bytes.
        const size_t until = bytesWritten() + size_t(seconds * rate) * 2 * sizeof(float);
        waitFor([&] { return bytesWritten() >= until; });
        closeOutput();
        return loudSamples();
    }
    // Waits until `loud` samples are not silent (or the bound passes), then counts them.
    size_t loudSamplesOnceThereAre(size_t loud) {
        waitFor([&] { return loudSamples() >= loud; });
        closeOutput();
        return loudSamples();
    }
    // Polls every 20 ms for at most 20 seconds. Running out of time is not reported here; the
    // caller's own check on the file has to catch it.
    template <class F>
    static void waitFor(F&& done) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

// At a rate of 44100, for example, 0.2 seconds are 8820 frames or 17640 samples, so the 4000 loud
// samples the tests wait for are well within one chime.
constexpr const char* kChime = R"({"length": 0.2, "synth": {"tones": [{"pitch": 880, "volume": 0.5}]}})";

TEST_F(SdlOutput, ASoundPlayedInASceneReachesTheDevice) {
    openOutput();
    loadScene(kChime);
    EXPECT_GT(loudSamplesOnceThereAre(4000), 4000u);
}

TEST_F(SdlOutput, NothingPlayedOrAMutedGameIsSilent) {
    struct Case {
        const char* what;
        float master;
        bool play;
    };
    // The volume is set before the output opens, so the second case also needs a new backend to
    // respect a master volume chosen earlier.
    for (const Case& c : {Case{"nothing played", 1, false}, Case{"master volume 0", 0, true}}) {
        SCOPED_TRACE(c.what);
        engine.setMasterVolume(c.master);
        openOutput();
        loadScene(kChime, c.play);
        engine.runFrame(kFrame);
        EXPECT_EQ(loudSamplesInTheNext(0.3), 0u);
    }
}

TEST_F(SdlOutput, StoppingASourceSilencesItsLoop) {
    openOutput();
    // Not played on load, so that `loop` can be set before play() starts the sound.
    loadScene(R"({"length": 0.1, "synth": {"tones": [{"pitch": 440, "attack": 0, "release": 0}]}})", false);
    auto* source = engine.find("Bell")->getComponent<eng::AudioSource>();
    // A loop makes the check strict: if stop() missed it, it would sound through the whole stretch
    // measured below rather than run out after 0.1 seconds.
    source->loop = true;
    source->play();
    source->stop();
    EXPECT_EQ(loudSamplesInTheNext(0.3), 0u);
}

TEST_F(SdlOutput, TurningTheMasterOrTheGroupsVolumeDownSilencesWhatIsPlaying) {
    struct Case {
        const char* what;
        std::function<void()> turnDown;
    };
    const std::vector<Case> cases = {
        {"the master volume", [&] { engine.setMasterVolume(0); }},
        {"the music's own volume",
         [&] { engine.service<eng::SoundOutput>().setGroupVolume(eng::SoundGroup::Music, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case leaves one volume at 0, so both are put back before the next one starts.
        engine.setMasterVolume(1);
        engine.service<eng::SoundOutput>().setGroupVolume(eng::SoundGroup::Music, 1);
        openOutput();
        loadScene(R"({"length": 0.1, "synth": {"tones": [{"pitch": 440, "attack": 0, "release": 0}]}})", false);
        auto* source = engine.find("Bell")->getComponent<eng::AudioSource>();
        source->loop = true;
        source->group = eng::SoundGroup::Music;
        source->play();
        // The loop has to be heard first; otherwise the silence later could just mean that it
        // never played.
        waitFor([&] { return loudSamples() > 4000; });
        ASSERT_GT(loudSamples(), 4000u);
        c.turnDown();
        engine.runFrame(kFrame);
        // What the device had already taken stays loud; a tenth of a second on, all is silent.
        const int rate = dynamic_cast<eng::SdlSoundBackend&>(engine.service<eng::SoundOutput>().backend()).sampleRate();
        // A byte offset into the file, so everything before it is ignored. At 48000, for example,
        // the tenth of a second is 4800 frames or 38400 bytes past what is written now.
        const size_t from = bytesWritten() + size_t(0.1 * rate) * 2 * sizeof(float);
        // Another 0.2 seconds must follow the offset, to give the check a stretch to look at.
        waitFor([&] { return bytesWritten() >= from + size_t(0.2 * rate) * 2 * sizeof(float); });
        closeOutput();
        std::string bytes = puppy_test::readBytes(output());
        std::vector<float> tail((bytes.size() - from) / sizeof(float));
        std::memcpy(tail.data(), bytes.data() + from, tail.size() * sizeof(float));
        size_t loud = 0;
        for (float x : tail) loud += std::abs(x) > 0.01f;
        // An empty tail would have no loud samples either, so the silence only counts if something
        // was recorded.
        EXPECT_GT(tail.size(), 0u);
        EXPECT_EQ(loud, 0u);
    }
}

TEST_F(SdlOutput, AClipFileOfTheDataFolderPlaysAndAMissingOneIsToldOnce) {
    {
        std::filesystem::create_directories(tempDir().path() / "sounds");
        eng::WavWriter wav(tempDir().file("sounds/tone.wav"), 22050);
        // 4410 samples at 22050 per second last 0.2 seconds, the length the clip below declares.
        std::vector<int16_t> tone(22050 / 5);
        // A step of 0.2 radians is a tone of about 700 Hz, and 12000 of 32767 is a peak near 0.37,
        // far above the 0.01 that counts as loud.
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = int16_t(12000 * std::sin(double(i) * 0.2));
        wav.append(tone);
        wav.finish();
    }
    openOutput();
    // The file name is relative to the folder that openOutput() hands to the backend.
    loadScene(R"({"length": 0.2, "file": "sounds/tone.wav"})");
    EXPECT_GT(loudSamplesOnceThereAre(4000), 4000u);

    // Opening again starts the recording over. The silence expected at the end depends on that,
    // since the count covers the whole file and the tone above was loud.
    openOutput();
    loadScene(R"({"length": 0.2, "file": "sounds/none.wav"})", false);
    auto* source = engine.find("Bell")->getComponent<eng::AudioSource>();
    source->play();
    // The second play() meets the same missing file and must not add another line to the log.
    source->play();
    int told = 0;
    for (const auto& line : engine.log().lines()) told += line.text.find("sounds/none.wav") != std::string::npos;
    EXPECT_EQ(told, 1) << logText();
    EXPECT_EQ(loudSamplesInTheNext(0.1), 0u);
}

TEST_F(SdlOutput, SpeechIsMixedIntoTheSameOutput) {
    openOutput();
    // Speech writes into an input owned by the sound backend instead of opening a device of its
    // own, so the output has to be open before the speech backend is made.
    auto& sound = dynamic_cast<eng::SdlSoundBackend&>(engine.service<eng::SoundOutput>().backend());
    // The speech backend reports a failed start by throwing; this turns it into a test failure
    // with its message.
    try {
        engine.service<eng::Speech>().setBackend(std::make_unique<eng::EspeakSpeechBackend>(sound.speechInput()));
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    engine.service<eng::Speech>().speak("Good dog", std::nullopt);
    EXPECT_GT(loudSamplesOnceThereAre(4000), 4000u);
}

TEST_F(SdlOutput, WithoutASoundDeviceTheGamePlaysSilentlyAndSaysSoOnce) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // The driver name set above replaces the fixture's choice, so the open must fail, return null
    // and fill in the reason.
    std::string why;
    EXPECT_FALSE(eng::SdlSoundBackend::open(engine, tempDir().path().string(), &why));
    EXPECT_FALSE(why.empty());

    // Counted after the direct attempt above, so that only what startSound() logs is measured.
    size_t before = engine.log().lines().size();
    app::startSound(engine);
    ASSERT_EQ(engine.log().lines().size(), before + 1) << logText();
    EXPECT_NE(engine.log().lines().back().text.find("no sound device"), std::string::npos);
    EXPECT_TRUE(engine.service<eng::SoundOutput>().headless()) << "sounds still reach the recording backend";
    EXPECT_TRUE(engine.service<eng::Speech>().headless());
    loadScene(kChime);
    // The chime plays on load and is recorded exactly once, even though no device exists.
    EXPECT_EQ(engine.service<eng::SoundOutput>().headless()->recorded().size(), 1u);
}

}  // namespace
