/*
 * A collider given by one radius, its size being the cube around the sphere.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
    ENG_COMPONENT(SphereCollider)
    float radius = 0.5f;

    ColliderShape shape() const override { return ColliderShape::Sphere; }
    // Full extents, not half: radius 0.5 gives (1, 1, 1).
    Vec3 localSize() const override { return Vec3::one() * (2 * radius); }
    SizeReader sizeReader() const override { return &sizeOf<SphereCollider>; }
};

}  // namespace eng
