#pragma once
// A renderer's material: its colour, and whether it glows.
#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace eng {

struct Material : Asset {
    static constexpr std::string_view kKind = "material";
    std::string_view kind() const override { return kKind; }
    Color color{};
    bool emissive = false;
};

}  // namespace eng
