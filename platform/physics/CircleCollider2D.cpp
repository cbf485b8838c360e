#include "platform/physics/CircleCollider2D.h"

#include "platform/physics/CheckedField.h"

namespace eng {

ENG_DESCRIBE(CircleCollider2D, t) {
    t.inherit<Collider2D>();
    checkedField(
        t, "radius", &CircleCollider2D::radius, [](float v) { return positive(v); }, "a radius above 0");
}

}  // namespace eng
