/*
 * Keeps a list of voices, each with its own read position, and adds them into one mono buffer
 * whenever output is pulled. One mutex guards voices, volumes and speech, so a call from the game
 * thread waits while a mix is running. Voices stay in the order they started, which is what lets
 * play() find the oldest.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>

namespace eng {

void Mixer::play(Samples samples, float gain, bool loop, const void* owner, SoundGroup group) {
    if (!samples || samples->empty()) return;
    std::lock_guard lock(mutex_);
    if (voices_.size() >= kMaxVoices) {
        // A loop is the scene's background: the oldest short sound goes first.
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
        // When all the voices are loops, the oldest loop goes instead.
        voices_.erase(oldest == voices_.end() ? voices_.begin() : oldest);
    }
    voices_.push_back({std::move(samples), gain, loop, owner, group});
}

void Mixer::stop(const void* owner) {
    // Ownerless voices hold null too, so a null owner would otherwise silence all of them.
    if (!owner) return;
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.owner == owner; });
}

void Mixer::setMaster(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::setGroup(SoundGroup group, float volume) {
    std::lock_guard lock(mutex_);
    groups_[size_t(group)] = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::clearSpeech() {
    std::lock_guard lock(mutex_);
    speech_.clear();
}

void Mixer::queueSpeech(std::span<const float> samples) {
    std::lock_guard lock(mutex_);
    speech_.insert(speech_.end(), samples.begin(), samples.end());
}

size_t Mixer::voices() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::mix(float* out, size_t frames, int channels) {
    std::lock_guard lock(mutex_);
    mono_.assign(frames, 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = *v.samples;
        const float gain = v.gain * groups_[size_t(v.group)] * master_;
        for (size_t i = 0; i < frames && v.at < s.size(); ++i) {
            mono_[i] += s[v.at++] * gain;
            // Wrapping at once keeps a loop clear of the removal below. A loop of 3 samples over 5
            // frames reads 0, 1, 2, 0, 1 and resumes at 2.
            if (v.loop && v.at == s.size()) v.at = 0;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.at >= v.samples->size(); });
    for (size_t i = 0; i < frames && !speech_.empty(); ++i) {
        // Added without gain, group or master volume.
        mono_[i] += speech_.front();
        speech_.pop_front();
    }
    for (size_t i = 0; i < frames; ++i) {
        const float s = std::clamp(mono_[i], -1.0f, 1.0f);
        for (int c = 0; c < channels; ++c) out[i * size_t(channels) + size_t(c)] = s;
    }
}

}  // namespace eng
