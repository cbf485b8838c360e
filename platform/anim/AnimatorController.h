#pragma once
// An animator's controller; headless, only its name.
#include "platform/core/Assets.h"

namespace eng {

struct AnimatorController : Asset {
    static constexpr std::string_view kKind = "controller";
    std::string_view kind() const override { return kKind; }
};

}  // namespace eng
