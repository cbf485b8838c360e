#pragma once
// Every sound started, in order: what the headless build "plays", and what scenarios read.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

class SoundLog {
public:
    struct Entry {
        std::string clip;
        float volumeScale = 1;  // the scale the call gave; 1 for a plain play
        float volume = 1;       // source volume x scale x master volume, as it would be heard
        std::string source;     // path of the playing object; empty for a free-standing sound
        Vec3 position{};        // where it was heard from
    };

    void record(Entry entry) { entries_.push_back(std::move(entry)); }
    const std::vector<Entry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace eng
