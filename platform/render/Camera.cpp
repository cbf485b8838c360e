#include "platform/render/Camera.h"

#include "platform/core/TypeInfo.h"

namespace eng {

// Only the common `enabled` field.
ENG_DESCRIBE(Camera, t) {}

}  // namespace eng
