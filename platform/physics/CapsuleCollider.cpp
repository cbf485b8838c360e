/*
 * Publishes radius and height, each checked alone, so a height below twice the radius still
 * passes.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(CapsuleCollider, t) {
    t.inherit<Collider>();
    t.field("radius", &CapsuleCollider::radius).check(positive, "a radius above 0");
    t.field("height", &CapsuleCollider::height).check(positive, "a height above 0");
}

}  // namespace eng
