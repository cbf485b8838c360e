#pragma once
// The sound a player hears: the device's output through SDL, with speech mixed into it.
#include <string>

#include "platform/core/Engine.h"

namespace app {

// Plugs SDL's sound output into the engine and speech into that output, unless speech
// already has somewhere to go. With no sound device
// (or no speech) the game plays on silently, and the log says so in one line.
void startSound(eng::Engine& engine);

// Speech into a WAV file at `path` instead (--speech-to); throws UsageError when that cannot be.
void speakInto(eng::Engine& engine, const std::string& path);

}  // namespace app
