#include "platform/render/Light.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

// Only the common `enabled` field.
ENG_DESCRIBE(Light, t) {}

}  // namespace eng
