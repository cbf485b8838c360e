#pragma once
// The base of the 2D colliders of UI overlays; their overlaps go to every component of their
// object (see Physics).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ContactHooks.h"

namespace eng {

class Collider2D : public Component {
    ENG_COMPONENT(Collider2D)
    bool isTrigger = false;

    // Extent on the overlay's x and y before the node's scale.
    virtual Vec2 localSize() const = 0;
};

}  // namespace eng
