#pragma once
// The base of the 2D colliders of UI overlays: a shape in its canvas's units, placed by the UI
// rectangles above it (see Overlaps2D). Their overlaps go to every component of their object
// (see Physics).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ContactHooks.h"

namespace eng {

enum class Collider2DShape { Box, Circle };

class Collider2D : public Component {
    ENG_COMPONENT(Collider2D)
    bool isTrigger = false;

    virtual Collider2DShape shape() const = 0;
    // Extent on the overlay's x and y before the node's scale.
    virtual Vec2 localSize() const = 0;

    void onActivate();
    void onDeactivate();
};

}  // namespace eng
