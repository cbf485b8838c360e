#pragma once
// What a sound output backend is: starting one sound. (Headless only for now: the device's own
// output comes with SDL, in audio/sdl/, and will add stopping what a source plays.)
#include <string>

#include "platform/core/Math.h"

namespace eng {

struct SoundStart {
    std::string clip;
    float volumeScale = 1;  // the scale the call gave; 1 for a plain play
    float volume = 1;       // source volume x scale x master volume, as it would be heard
    std::string source;     // path of the playing object; empty for a free-standing sound
    Vec3 position{};        // where it was heard from
};

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual void play(const SoundStart& sound) = 0;
};

}  // namespace eng
