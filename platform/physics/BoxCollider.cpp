/*
 * Publishes the box's size next to the inherited collider fields, checked positive.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(BoxCollider, t) {
    t.inherit<Collider>();
    t.field("size", &BoxCollider::size).check(positive, "a size above 0 on every axis");
}

}  // namespace eng
