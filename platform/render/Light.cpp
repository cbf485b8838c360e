#include "platform/render/Light.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(Light, t) {
    // "type" in a scene file's component names the component, so the kind goes by another name.
    t.field("lightType", &Light::type);
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("range", &Light::range);
}

}  // namespace eng
