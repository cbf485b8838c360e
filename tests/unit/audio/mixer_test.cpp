// The mixer between the game's sounds and the device: gains, the live master volume, loops,
// stopping a source, and speech queued line after line.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/Mixer.h"

namespace {

// One mono sample per frame, shared as read-only data. The mixer plays it to both channels, so `n`
// is also the length in frames.
eng::Mixer::Samples constant(float value, size_t n) { return std::make_shared<const std::vector<float>>(n, value); }

// `frames` frames of stereo from the mixer, left channel only, after checking right matches.
std::vector<float> pull(eng::Mixer& m, size_t frames) {
    std::vector<float> out(frames * 2);
    m.mix(out.data(), frames, 2);
    std::vector<float> left(frames);
    for (size_t i = 0; i < frames; ++i) {
        EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "channels differ at " << i;
        left[i] = out[2 * i];
    }
    return left;
}

TEST(Mixer, SoundsAddUpByTheirGainsAndTheMasterVolumeReadLive) {
    eng::Mixer m;
    m.play(constant(0.5f, 8), 0.5f, false, nullptr);
    m.play(constant(0.2f, 4), 1, false, nullptr);
    std::vector<float> a = pull(m, 2);
    // 0.5 at gain 0.5 plus 0.2 at gain 1 is 0.45.
    EXPECT_FLOAT_EQ(a[0], 0.45f);
    // The master volume turned down while they play scales what is still to come.
    m.setMaster(0.5f);
    std::vector<float> b = pull(m, 4);
    // Both sounds still play in this frame: 0.45 under a master of 0.5 is 0.225.
    EXPECT_FLOAT_EQ(b[0], 0.225f);
    // Two frames were pulled before, so b[2] is the fifth frame, past the end of the four-frame
    // sound. What is left is 0.25 * 0.5.
    EXPECT_FLOAT_EQ(b[2], 0.125f) << "the short one ended";
    m.setMaster(0);
    // These are the last two frames of the long sound. It is unheard at volume 0 but must still
    // advance, or it would never finish and be dropped.
    EXPECT_EQ(pull(m, 2), std::vector<float>(2, 0.0f));
    EXPECT_EQ(m.voices(), 0u) << "finished sounds are dropped";
}

TEST(Mixer, EachGroupFollowsItsOwnVolumeLiveBeneathTheMaster) {
    eng::Mixer m;
    m.play(constant(0.5f, 8), 1, false, nullptr, eng::SoundGroup::Effects);
    m.play(constant(0.2f, 8), 1, false, nullptr, eng::SoundGroup::Music);
    EXPECT_FLOAT_EQ(pull(m, 1)[0], 0.7f) << "both groups at full volume until set";
    m.setGroup(eng::SoundGroup::Music, 0.5f);
    EXPECT_FLOAT_EQ(pull(m, 1)[0], 0.6f) << "the music turned down while it plays";
    m.setGroup(eng::SoundGroup::Effects, 0);
    EXPECT_FLOAT_EQ(pull(m, 1)[0], 0.1f);
    m.setMaster(0.5f);
    EXPECT_FLOAT_EQ(pull(m, 1)[0], 0.05f) << "the master volume over the group's";
    m.setGroup(eng::SoundGroup::Music, 7);
    // With the effects at 0 and the master at 0.5, only 0.2 * 1 * 0.5 is left. An unclamped 7
    // would give 0.7.
    EXPECT_FLOAT_EQ(pull(m, 1)[0], 0.1f) << "a group's volume stops at 1";
}

TEST(Mixer, ALoopPlaysUntilItsSourceStopsIt) {
    eng::Mixer m;
    int source = 0, other = 0;
    auto ramp = std::make_shared<const std::vector<float>>(std::vector<float>{0.1f, 0.2f, 0.3f});
    // The address only marks who owns the sound, so any distinct object will do as a source.
    m.play(ramp, 1, true, &source);
    m.play(constant(0.01f, 100), 1, false, &other);
    std::vector<float> s = pull(m, 7);
    // The ramp is three samples long, so frames 3 and 6 both start it again: 0.1 plus the steady
    // 0.01.
    EXPECT_FLOAT_EQ(s[3], 0.11f);
    EXPECT_FLOAT_EQ(s[6], 0.11f);
    m.stop(&source);
    EXPECT_FLOAT_EQ(pull(m, 1)[0], 0.01f) << "another source's sound goes on";
    m.stop(nullptr);
    EXPECT_EQ(m.voices(), 1u) << "no owner stops free-standing sounds";
}

TEST(Mixer, SpeechPlaysLineAfterLineOutsideTheMasterVolumeAndTheSumIsClipped) {
    eng::Mixer m;
    m.setMaster(0);
    std::vector<float> first(3, 0.25f), second(2, 0.5f);
    m.queueSpeech(first);
    m.queueSpeech(second);
    // The second line starts in the very frame after the first ends, and an empty queue gives
    // silence.
    EXPECT_EQ(pull(m, 6), (std::vector<float>{0.25f, 0.25f, 0.25f, 0.5f, 0.5f, 0}));
    m.setMaster(1);
    m.play(constant(0.8f, 2), 1, false, nullptr);
    m.play(constant(0.8f, 2), 1, false, nullptr);
    // The two sounds add up to 1.6, which is held at full scale.
    EXPECT_FLOAT_EQ(pull(m, 1)[0], 1.0f);
}

TEST(Mixer, SilencedSpeechIsDroppedButTheSoundsPlayOn) {
    eng::Mixer m;
    std::vector<float> line(4, 0.25f), next(2, 0.5f);
    m.queueSpeech(line);
    m.play(constant(0.1f, 4), 1, false, nullptr);
    EXPECT_FLOAT_EQ(pull(m, 1)[0], 0.35f);
    m.clearSpeech();
    EXPECT_EQ(pull(m, 2), (std::vector<float>{0.1f, 0.1f}));
    m.queueSpeech(next);
    // One frame of the sound is left, so it joins only the first sample of the new line: 0.1 +
    // 0.5.
    EXPECT_EQ(pull(m, 3), (std::vector<float>{0.6f, 0.5f, 0}));
}

TEST(Mixer, TheOldestShortSoundMakesWayPastTheLimitAndLoopsStay) {
    eng::Mixer m;
    m.play(constant(0.25f, 10), 1, true, nullptr);    // the background
    m.play(constant(0.001f, 10), 1, false, nullptr);  // the oldest short sound
    // With the two above this makes kMaxVoices + 1 sounds, one too many. The fillers are silent,
    // so the sample below tells who left: 0.251 if nobody audible did, 0.001 if the loop did.
    for (size_t i = 0; i < eng::Mixer::kMaxVoices - 1; ++i) m.play(constant(0, 10), 1, false, nullptr);
    EXPECT_EQ(m.voices(), eng::Mixer::kMaxVoices);
    EXPECT_FLOAT_EQ(pull(m, 1)[0], 0.25f) << "the loop plays on, the oldest short sound is gone";
}

}  // namespace
