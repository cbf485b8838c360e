/*
 * Publishes the circle's radius beside the inherited trigger flag, checked above 0.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(CircleCollider2D, t) {
    t.inherit<Collider2D>();
    t.field("radius", &CircleCollider2D::radius).check(positive, "a radius above 0");
}

}  // namespace eng
