#pragma once
// An image that sprite renderers and UI images show; headless, only its name. The scenes carry
// no picture files, so a sprite may name a picture the window draws from shapes instead.
#include <string>

#include "platform/core/Assets.h"

namespace eng {

struct Sprite : Asset {
    static constexpr std::string_view kKind = "sprite";
    std::string_view kind() const override { return kKind; }
    // "padlock", "star", "coin", "tick", "paw" or "panel" (a card to stand labels on); empty for none.
    std::string shape;
};

}  // namespace eng
