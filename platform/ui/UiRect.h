#pragma once
// A UI element's rectangle, placed relative to its anchors in canvas units.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class UiRect : public Component {
    ENG_COMPONENT(UiRect)
    Vec2 anchoredPosition;
    Vec2 size;
};

}  // namespace eng
