/*
 * A box whose size holds full edge lengths, not half extents, measured before the node's scale.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
    ENG_COMPONENT(BoxCollider)
    Vec3 size = Vec3::one();

    ColliderShape shape() const override { return ColliderShape::Box; }
    Vec3 localSize() const override { return size; }
    SizeReader sizeReader() const override { return &sizeOf<BoxCollider>; }
};

}  // namespace eng
