#pragma once
// Lays its children side by side, left to right, instead of one under the other.
#include "platform/core/Component.h"

namespace eng {

class UiRow : public Component {
    ENG_COMPONENT(UiRow)
    // Canvas units between neighbours; 0 leaves it to the layout.
    float spacing = 0;
    // A hidden child keeps its place, so that its neighbours do not move when it shows or hides.
    bool keepSlots = false;
};

}  // namespace eng
