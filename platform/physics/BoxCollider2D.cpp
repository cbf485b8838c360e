#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/CheckedField.h"

namespace eng {

ENG_DESCRIBE(BoxCollider2D, t) {
    t.inherit<Collider2D>();
    checkedField(
        t, "size", &BoxCollider2D::size, [](Vec2 v) { return positive(v); }, "a size above 0 on both axes");
}

}  // namespace eng
