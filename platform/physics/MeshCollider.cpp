/*
 * Publishes the mesh's bounds as its size, checked positive on each axis.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(MeshCollider, t) {
    t.inherit<Collider>();
    t.field("size", &MeshCollider::size).check(positive, "bounds above 0 on every axis");
}

}  // namespace eng
