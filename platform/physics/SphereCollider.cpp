#include "platform/physics/SphereCollider.h"

#include "platform/physics/CheckedField.h"

namespace eng {

ENG_DESCRIBE(SphereCollider, t) {
    t.inherit<Collider>();
    checkedField(
        t, "radius", &SphereCollider::radius, [](float v) { return positive(v); }, "a radius above 0");
}

}  // namespace eng
