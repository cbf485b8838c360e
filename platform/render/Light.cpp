#include "platform/render/Light.h"

#include "platform/core/TypeInfo.h"

namespace eng {

// Only the common `enabled` field.
ENG_DESCRIBE(Light, t) {}

}  // namespace eng
