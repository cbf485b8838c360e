#pragma once
// The sound output every audio source plays through, and the volume of each group of sounds.
#include <array>

#include "platform/audio/HeadlessSoundBackend.h"
#include "platform/audio/SoundBackend.h"
#include "platform/core/BackendSeam.h"

namespace eng {

class SoundOutput : public BackendSeam<SoundBackend, HeadlessSoundBackend> {
public:
    // 0..1; 1 until set.
    float groupVolume(SoundGroup group) const { return groups_[size_t(group)]; }
    void setGroupVolume(SoundGroup group, float volume);

private:
    std::array<float, kSoundGroups> groups_{1, 1};
};

}  // namespace eng
