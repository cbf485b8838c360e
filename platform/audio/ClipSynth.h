#pragma once
// Plays a clip's recipe into samples: the sound the game makes for a clip without a file.
#include <vector>

#include "platform/audio/AudioClip.h"

namespace eng {

// Mono samples in -1..1 at `sampleRate`, `length` seconds of them; tones reaching past the end
// are cut there. The same recipe always gives the same samples (noise included).
std::vector<float> synthesize(const ClipRecipe& recipe, float length, int sampleRate);

}  // namespace eng
