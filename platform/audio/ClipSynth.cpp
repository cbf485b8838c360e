#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace eng {

namespace {

// White noise from a fixed start, so that a clip sounds the same every time it is made.
class Noise {
public:
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / float(UINT32_MAX) * 2.0f - 1.0f;
    }

private:
    uint32_t state_ = 2463534242u;
};

float waveAt(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return float(std::sin(2 * std::numbers::pi * phase));
        case Wave::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Wave::Triangle:
            return float(4 * std::abs(phase - 0.5) - 1);
        case Wave::Saw:
            return float(2 * phase - 1);
        case Wave::Noise:
            break;
    }
    return 0;
}

// How loud the tone is `t` seconds into its `length`: up over the attack, down over the release.
float envelope(const Tone& tone, double t, double length) {
    double up = tone.attack > 0 ? t / tone.attack : 1;
    double down = tone.release > 0 ? (length - t) / tone.release : 1;
    return float(std::clamp(std::min(up, down), 0.0, 1.0));
}

void addTone(std::vector<float>& out, const Tone& tone, float clipLength, int rate) {
    const double length = tone.length > 0 ? std::min(tone.length, clipLength - tone.at) : clipLength - tone.at;
    if (length <= 0) return;
    const size_t first = size_t(std::llround(double(tone.at) * rate));
    const size_t count = std::min(out.size() - std::min(first, out.size()), size_t(std::llround(length * rate)));
    const double from = tone.pitch, to = tone.to > 0 ? tone.to : tone.pitch;
    Noise noise;
    // Noise is softened above its pitch by a one-pole low-pass filter.
    const double smooth = 1 - std::exp(-2 * std::numbers::pi * from / rate);
    double phase = 0, soft = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        float v;
        if (tone.wave == Wave::Noise) {
            soft += smooth * (noise.next() - soft);
            v = float(soft);
        } else {
            v = waveAt(tone.wave, phase);
            phase += (from + (to - from) * (t / length)) / rate;
            phase -= std::floor(phase);
        }
        out[first + i] += v * tone.volume * envelope(tone, t, length);
    }
}

}  // namespace

std::vector<float> synthesize(const ClipRecipe& recipe, float length, int sampleRate) {
    std::vector<float> out(size_t(std::llround(double(std::max(length, 0.0f)) * sampleRate)), 0.0f);
    for (const Tone& tone : recipe.tones) addTone(out, tone, length, sampleRate);
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

}  // namespace eng
