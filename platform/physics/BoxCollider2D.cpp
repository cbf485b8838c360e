/*
 * Publishes the 2D box's size beside the inherited trigger flag, checked positive.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(BoxCollider2D, t) {
    t.inherit<Collider2D>();
    t.field("size", &BoxCollider2D::size).check(positive, "a size above 0 on both axes");
}

}  // namespace eng
