/*
 * A 2D circle that reports its diameter on both axes: radius 0.5 gives 1 by 1.
 */
#pragma once
#include "platform/physics/Collider2D.h"

namespace eng {

class CircleCollider2D : public Collider2D {
    ENG_COMPONENT(CircleCollider2D)
    float radius = 0.5f;

    Collider2DShape shape() const override { return Collider2DShape::Circle; }
    Vec2 localSize() const override { return {2 * radius, 2 * radius}; }
};

}  // namespace eng
