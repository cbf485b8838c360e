/*
 * Describes the trigger flag the 2D shapes inherit and reports activation and deactivation to the
 * physics service, through calls separate from the 3D ones.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Physics.h"

namespace eng {

ENG_DESCRIBE(Collider2D, t) { t.field("isTrigger", &Collider2D::isTrigger); }

void Collider2D::onActivate() { engine().service<Physics>().collider2DActivated(*this); }
void Collider2D::onDeactivate() { engine().service<Physics>().collider2DDeactivated(*this); }

}  // namespace eng
