#pragma once
// An image that sprite renderers and UI images show; headless, only its name.
#include "platform/core/Assets.h"

namespace eng {

struct Sprite : Asset {
    static constexpr std::string_view kKind = "sprite";
    std::string_view kind() const override { return kKind; }
};

}  // namespace eng
