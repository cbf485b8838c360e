#pragma once
// Lays its children side by side, left to right, instead of one under the other.
#include "platform/core/Component.h"

namespace eng {

class UiRow : public Component {
    ENG_COMPONENT(UiRow)
    // Canvas units between neighbours; 0 leaves it to the layout.
    float spacing = 0;
};

// On an element of a row or a card: hidden, it keeps its place, so that its neighbours do not
// move when it shows or hides.
class UiSlot : public Component {
    ENG_COMPONENT(UiSlot)
};

}  // namespace eng
