#pragma once
// A sound clip: a name, a length in seconds, and what it sounds like: a WAV file of the game's
// data, or a short recipe of tones made on the spot, so that the game ships no recorded sounds.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/EnumNames.h"

namespace eng {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

}  // namespace eng

ENG_ENUM(eng::Wave, "sine", "square", "triangle", "saw", "noise")

namespace eng {

// One tone of a recipe: a wave gliding from `pitch` to `to` Hz, faded in over `attack` and out
// over `release` seconds. Noise takes `pitch` as the frequency its rumble is softened above.
struct Tone {
    Wave wave = Wave::Sine;
    float at = 0;      // seconds into the clip
    float length = 0;  // seconds; 0: to the end of the clip
    float pitch = 440;
    float to = 0;  // 0: the same as pitch
    float volume = 0.5f;
    float attack = 0.005f;
    float release = 0.05f;
};

struct ClipRecipe {
    std::vector<Tone> tones;
};

struct AudioClip : Asset {
    static constexpr std::string_view kKind = "clip";
    std::string_view kind() const override { return kKind; }
    float length = 0;
    std::string file;                 // relative to the game's data folder
    std::optional<ClipRecipe> synth;  // instead of a file
};

}  // namespace eng
