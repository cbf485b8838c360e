#pragma once
// The sound output every audio source plays through.
#include "platform/audio/HeadlessSoundBackend.h"
#include "platform/audio/SoundBackend.h"
#include "platform/core/BackendSeam.h"

namespace eng {

class SoundOutput : public BackendSeam<SoundBackend, HeadlessSoundBackend> {};

}  // namespace eng
