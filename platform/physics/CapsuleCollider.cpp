#include "platform/physics/CapsuleCollider.h"

#include "platform/physics/CheckedField.h"

namespace eng {

ENG_DESCRIBE(CapsuleCollider, t) {
    t.inherit<Collider>();
    checkedField(
        t, "radius", &CapsuleCollider::radius, [](float v) { return positive(v); }, "a radius above 0");
    checkedField(
        t, "height", &CapsuleCollider::height, [](float v) { return positive(v); }, "a height above 0");
}

}  // namespace eng
