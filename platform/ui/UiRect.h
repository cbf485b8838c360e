#pragma once
// A UI element's rectangle, placed relative to its anchors in canvas units.
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"

namespace eng {

// The point of the parent the offset is measured from. Auto: the edges the offset points away
// from (x < 0 from the right, y > 0 from the bottom, 0 from the middle).
enum class UiAnchor { Auto, Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };

class UiRect : public Component {
    ENG_COMPONENT(UiRect)
    Vec2 anchoredPosition;  // of its centre, y up
    Vec2 size;
    UiAnchor anchor = UiAnchor::Auto;
};

}  // namespace eng

ENG_ENUM(eng::UiAnchor, "Auto", "Center", "Top", "Bottom", "Left", "Right", "TopLeft", "TopRight", "BottomLeft",
         "BottomRight")
