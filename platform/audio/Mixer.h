#pragma once
// Mixes the sounds under way into the device's output. The game thread starts and stops
// sounds; the device's own thread pulls mixed samples. Sounds scale by their gain, their group's
// volume and the master volume, read live, so that a paused game falls silent at once and the
// music follows its setting while it plays; speech is outside the game's volume and plays its
// lines one after the other.
#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/SoundBackend.h"

namespace eng {

class Mixer {
public:
    // Mono samples at the output's rate.
    using Samples = std::shared_ptr<const std::vector<float>>;
    // The oldest sound that is not a loop makes way when more than this many play at once.
    static constexpr size_t kMaxVoices = 32;

    // `owner` names who plays it, for stop(); null for a sound nobody stops.
    void play(Samples samples, float gain, bool loop, const void* owner, SoundGroup group = SoundGroup::Effects);
    void stop(const void* owner);
    void setMaster(float volume);
    void setGroup(SoundGroup group, float volume);
    void queueSpeech(std::span<const float> samples);
    // Drops the speech not yet played.
    void clearSpeech();

    // Fills `frames` frames of `channels` interleaved samples, every channel alike.
    void mix(float* out, size_t frames, int channels);
    size_t voices() const;

private:
    struct Voice {
        Samples samples;
        float gain;
        bool loop;
        const void* owner;
        SoundGroup group;
        size_t at = 0;
    };
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::deque<float> speech_;
    float master_ = 1;
    std::array<float, kSoundGroups> groups_{1, 1};
    std::vector<float> mono_;  // the mix of one call, before it is spread over the channels
};

}  // namespace eng
