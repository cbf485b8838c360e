#include "platform/physics/Collider2D.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(Collider2D, t) { t.field("isTrigger", &Collider2D::isTrigger); }

}  // namespace eng
