/*
 * Describes the radius, checked to be above 0, beside the inherited Collider fields.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(SphereCollider, t) {
    t.inherit<Collider>();
    t.field("radius", &SphereCollider::radius).check(positive, "a radius above 0");
}

}  // namespace eng
