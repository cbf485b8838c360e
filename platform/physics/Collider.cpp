/*
 * Describes the fields the 3D shapes inherit and tells the physics service when a collider is
 * activated or deactivated. The center may be negative, but must be finite.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Physics.h"

namespace eng {

ENG_DESCRIBE(Collider, t) {
    t.field("isTrigger", &Collider::isTrigger);
    t.field("center", &Collider::center).check(finite, "a finite [x, y, z]");
}

void Collider::onActivate() { engine().service<Physics>().colliderActivated(*this); }
void Collider::onDeactivate() { engine().service<Physics>().colliderDeactivated(*this); }

}  // namespace eng
