#include "platform/render/Camera.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

// Only the common `enabled` field.
ENG_DESCRIBE(Camera, t) {}

}  // namespace eng
