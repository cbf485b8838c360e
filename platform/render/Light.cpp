#include "platform/render/Light.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(Light, t) {
    t.field("type", &Light::type);
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("range", &Light::range);
}

}  // namespace eng
