#include "platform/kits/hud/NavMarker.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

// Only the common `enabled` field.
ENG_DESCRIBE(NavMarker, t) {}

}  // namespace eng
