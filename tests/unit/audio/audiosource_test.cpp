/*
 * Checks what an audio source sends to the sound output, and when it counts as playing. Sounds go
 * to a headless backend that records each start with its clip, volumes, group and position, and
 * the tests read that list instead of listening. The list grows over a test, so loops that expect
 * a single sound clear it first. Playing time moves on only as the tests run frames, which makes
 * the end of a clip exact to the frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundOutput.h"
#include "tests/unit/support/PresFixture.h"

namespace {

using puppy_test::json;

// One source on the fixture's object, with the recording backend beside it. The member
// initializers run before the constructor body, so the source exists by the time its clip is
// written.
class AudioTest : public puppy_test::PresFixture {
protected:
    AudioTest() { write(source, "clip", "clip:bark"); }  // 0.1 s long
    eng::HeadlessSoundBackend& output = *engine.service<eng::SoundOutput>().headless();
    const std::vector<eng::SoundStart>& sounds() { return output.recorded(); }
    eng::AudioSource& source = *add<eng::AudioSource>(thing);
};

TEST_F(AudioTest, EverySoundIsRecordedWithItsScaleAndTheVolumeHeard) {
    enum class Call { Play, OneShot, AtPoint };
    struct Case {
        const char* what;
        Call call;
        float sourceVolume, scale, master;
        float volumeScale, volume;
    };
    const std::vector<Case> cases = {
        {"play", Call::Play, 1, 1, 1, 1, 1},
        {"play, quiet source", Call::Play, 0.5f, 1, 1, 1, 0.5f},
        {"play, master volume 0", Call::Play, 1, 1, 0, 1, 0},
        {"play, half master volume", Call::Play, 0.8f, 1, 0.5f, 1, 0.4f},
        {"one shot at half scale", Call::OneShot, 1, 0.5f, 1, 0.5f, 0.5f},
        {"one shot, every factor", Call::OneShot, 0.5f, 0.5f, 0.5f, 0.5f, 0.125f},
        {"one shot, master volume 0", Call::OneShot, 1, 0.5f, 0, 0.5f, 0},
        {"source volume above 1 counts as 1", Call::Play, 3, 1, 1, 1, 1},
        {"at a point", Call::AtPoint, 0.1f, 0.7f, 1, 0.7f, 0.7f},
        {"at a point, master volume 0.5", Call::AtPoint, 1, 1, 0.5f, 1, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        output.clear();
        engine.setMasterVolume(c.master);
        write(source, "volume", c.sourceVolume);
        switch (c.call) {
            case Call::Play:
                // Goes through the named operation, as a call written in scene data would, and so
                // also checks that "Play" is found by its name.
                ASSERT_TRUE(eng::callOperation(source, "Play", json()));
                break;
            case Call::OneShot:
                source.playOneShot(clip("bark"), c.scale);
                break;
            case Call::AtPoint:
                eng::AudioSource::playClipAtPoint(clip("bark"), {1, 2, 3}, c.scale);
                break;
        }
        ASSERT_EQ(sounds().size(), 1u);
        EXPECT_EQ(sounds()[0].clip, "bark");
        EXPECT_FLOAT_EQ(sounds()[0].volumeScale, c.volumeScale);
        EXPECT_FLOAT_EQ(sounds()[0].volume, c.volume);
        // A sound at a point belongs to no object, so its source name stays empty.
        EXPECT_EQ(sounds()[0].source, c.call == Call::AtPoint ? "" : "Thing");
    }
}

TEST_F(AudioTest, AGroupsVolumeScalesTheSoundsOfItsSourcesOnly) {
    struct Case {
        const char* what;
        eng::SoundGroup group;
        bool atPoint;
        float volume;
    };
    auto& groups = engine.service<eng::SoundOutput>();
    // The two groups get different volumes, so a sound sent to the wrong one shows up in its
    // volume as well as in its group.
    groups.setGroupVolume(eng::SoundGroup::Music, 0.25f);
    groups.setGroupVolume(eng::SoundGroup::Effects, 0.5f);
    // In the last row the source is in the music group, yet the sound at a point must be heard at
    // 0.5, the effects volume: it takes nothing from the source.
    for (const Case& c : {Case{"a music source", eng::SoundGroup::Music, false, 0.25f},
                          Case{"an effects source", eng::SoundGroup::Effects, false, 0.5f},
                          Case{"a sound at a point is an effect", eng::SoundGroup::Music, true, 0.5f}}) {
        SCOPED_TRACE(c.what);
        output.clear();
        write(source, "group", c.group == eng::SoundGroup::Music ? "Music" : "Effects");
        if (c.atPoint)
            eng::AudioSource::playClipAtPoint(clip("bark"), {1, 2, 3});
        else
            source.play();
        ASSERT_EQ(sounds().size(), 1u);
        EXPECT_FLOAT_EQ(sounds()[0].volume, c.volume);
        EXPECT_FLOAT_EQ(sounds()[0].gain, 1) << "the group is the output's to follow, as the master is";
        EXPECT_EQ(sounds()[0].group, c.atPoint ? eng::SoundGroup::Effects : c.group);
    }
}

TEST_F(AudioTest, AFreeStandingSoundIsHeardAtItsPoint) {
    // Moves the object away from the origin, so that a source's sound placed at a default position
    // would not pass.
    thing->node().setPosition({4, 0, 0});
    source.play();
    eng::AudioSource::playClipAtPoint(clip("bark"), {1, 2, 3});
    ASSERT_EQ(sounds().size(), 2u);
    EXPECT_EQ(sounds()[0].position, (eng::Vec3{4, 0, 0}));
    EXPECT_EQ(sounds()[1].position, (eng::Vec3{1, 2, 3}));
}

TEST_F(AudioTest, PlayingEndsWhenTheClipHasNoTimeLeftInUnscaledTime) {
    struct Case {
        const char* what;
        const char* clipName;
        float timeScale;
        bool loop;
        int frames;  // of 0.02 s
        bool playing;
    };
    // The clip lasts 0.1 s and a frame 0.02 s: after 4 frames 0.08 s have gone and it still plays,
    // after 5 it is over. The row with time scale 0 ends on the same frame, which shows that game
    // time is not what counts. The looping row runs 1 s, ten times the clip.
    const std::vector<Case> cases = {
        {"just started", "bark", 1, false, 0, true},
        {"short of its end", "bark", 1, false, 4, true},
        {"at its end", "bark", 1, false, 5, false},
        {"a paused game still finishes it", "bark", 0, false, 5, false},
        {"a looping clip goes on", "bark", 1, true, 50, true},
        {"an empty clip never plays", "silence", 1, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine.setTimeScale(c.timeScale);
        write(source, "clip", std::string("clip:") + c.clipName);
        write(source, "loop", c.loop);
        source.play();
        frames(c.frames);
        EXPECT_EQ(read(source, "isPlaying"), json(c.playing));
        // Ends the looping clip too, so that nothing carries over into the next case.
        source.stop();
        EXPECT_FALSE(source.isPlaying());
    }
}

TEST_F(AudioTest, AOneShotKeepsTheSourcePlayingAndLeavesItsClip) {
    // The source's own clip has no length and cannot keep it playing, so isPlaying below can come
    // only from the one shot.
    write(source, "clip", "clip:silence");
    source.playOneShot(clip("bark"), 0.5f);
    EXPECT_EQ(read(source, "clip"), json("silence"));
    // 4 frames are 0.08 s of the 0.1 s clip; the one after them reaches its end.
    frames(4);
    EXPECT_TRUE(source.isPlaying());
    frames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, ADisabledOrHiddenSourcePlaysNothing) {
    source.setEnabled(false);
    source.play();
    source.playOneShot(clip("bark"));
    EXPECT_TRUE(sounds().empty());
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(engine.log().contains("a disabled or hidden audio source plays nothing"));

    source.setEnabled(true);
    source.play();
    thing->setActive(false);  // hiding stops it
    EXPECT_FALSE(source.isPlaying());
    source.play();
    // The one sound is from the play() after enabling. The call on the hidden object added none.
    EXPECT_EQ(sounds().size(), 1u);
}

TEST_F(AudioTest, PlayOnAwakeStartsOnEachActivation) {
    // Created detached so that the clip and playOnAwake are written before the object first
    // becomes active, which is when the flag is acted on.
    eng::GameObject* ambient = engine.createDetached("Ambient");
    auto& s = *add<eng::AudioSource>(ambient);
    write(s, "clip", "clip:bark");
    write(s, "playOnAwake", true);
    engine.attach(*ambient);
    EXPECT_TRUE(s.isPlaying());
    ambient->setActive(false);
    ambient->setActive(true);
    // One start from attaching and one from switching the object off and on again.
    EXPECT_EQ(sounds().size(), 2u);
}

// All three ways to play refuse a null clip by throwing, and they do so before a sound reaches the
// output, as the empty list at the end shows.
TEST_F(AudioTest, AMissingClipIsAFault) {
    write(source, "clip", nullptr);
    EXPECT_THROW(source.play(), eng::Fault);
    EXPECT_THROW(source.playOneShot(nullptr), eng::Fault);
    EXPECT_THROW(eng::AudioSource::playClipAtPoint(nullptr, {}), eng::Fault);
    EXPECT_TRUE(sounds().empty());
}

}  // namespace
