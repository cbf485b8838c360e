/*
 * Registers the camera's three fields under the names by which scene files set them.
 */
#include "platform/render/Camera.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(Camera, t) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClipPlane", &Camera::nearClipPlane);
    t.field("farClipPlane", &Camera::farClipPlane);
}

}  // namespace eng
