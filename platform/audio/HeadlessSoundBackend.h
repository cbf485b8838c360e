#pragma once
// Plays nothing and records every sound started, in order: what scenarios read.
#include <vector>

#include "platform/audio/SoundBackend.h"

namespace eng {

class HeadlessSoundBackend final : public SoundBackend {
public:
    void play(const SoundStart& sound) override { recorded_.push_back(sound); }
    const std::vector<SoundStart>& recorded() const { return recorded_; }
    void clear() { recorded_.clear(); }

private:
    std::vector<SoundStart> recorded_;
};

}  // namespace eng
