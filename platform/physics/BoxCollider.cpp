#include "platform/physics/BoxCollider.h"

#include "platform/physics/CheckedField.h"

namespace eng {

ENG_DESCRIBE(BoxCollider, t) {
    t.inherit<Collider>();
    checkedField(
        t, "size", &BoxCollider::size, [](Vec3 v) { return positive(v); }, "a size above 0 on every axis");
}

}  // namespace eng
