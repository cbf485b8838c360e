#pragma once
#include "platform/physics/Collider.h"

namespace eng {

// Upright along the node's y axis; `height` is end to end, so a height below 2 radius is a sphere.
class CapsuleCollider : public Collider {
    ENG_COMPONENT(CapsuleCollider)
    float radius = 0.5f;
    float height = 2;

    ColliderShape shape() const override { return ColliderShape::Capsule; }
    Vec3 localSize() const override { return {2 * radius, height > 2 * radius ? height : 2 * radius, 2 * radius}; }
    SizeReader sizeReader() const override { return &sizeOf<CapsuleCollider>; }
};

}  // namespace eng
