/*
 * Holds group volumes to 0..1 before storing them for groupVolume().
 */
#include "platform/audio/SoundOutput.h"

#include <algorithm>

namespace eng {

void SoundOutput::setGroupVolume(SoundGroup group, float volume) {
    groups_[size_t(group)] = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace eng
