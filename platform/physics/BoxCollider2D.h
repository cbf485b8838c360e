/*
 * A 2D box given by its full width and height, 1 by 1 until set.
 */
#pragma once
#include "platform/physics/Collider2D.h"

namespace eng {

class BoxCollider2D : public Collider2D {
    ENG_COMPONENT(BoxCollider2D)
    Vec2 size{1, 1};

    Collider2DShape shape() const override { return Collider2DShape::Box; }
    Vec2 localSize() const override { return size; }
};

}  // namespace eng
