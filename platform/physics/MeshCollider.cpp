#include "platform/physics/MeshCollider.h"

#include "platform/physics/CheckedField.h"

namespace eng {

ENG_DESCRIBE(MeshCollider, t) {
    t.inherit<Collider>();
    checkedField(
        t, "size", &MeshCollider::size, [](Vec3 v) { return positive(v); }, "bounds above 0 on every axis");
}

}  // namespace eng
