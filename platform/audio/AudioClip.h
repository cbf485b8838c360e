#pragma once
// A sound clip: a name, a length in seconds, and the file it plays.
#include <string>

#include "platform/core/Assets.h"

namespace eng {

struct AudioClip : Asset {
    static constexpr std::string_view kKind = "clip";
    std::string_view kind() const override { return kKind; }
    float length = 0;
    std::string file;
};

}  // namespace eng
