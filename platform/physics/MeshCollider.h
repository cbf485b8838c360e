#pragma once
#include "platform/physics/Collider.h"

namespace eng {

// Meshes are not loaded: a mesh collider stands for its mesh by the mesh's bounds.
class MeshCollider : public Collider {
    ENG_COMPONENT(MeshCollider)
    Vec3 size = Vec3::one();

    ColliderShape shape() const override { return ColliderShape::Box; }
    Vec3 localSize() const override { return size; }
    SizeReader sizeReader() const override { return &sizeOf<MeshCollider>; }
};

}  // namespace eng
