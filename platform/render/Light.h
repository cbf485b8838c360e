#pragma once
// A light source; the game only switches it on and off. A directional light shines along its
// node's forward axis; a point light from its position out to its range.
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"

namespace eng {

enum class LightType { Directional, Point };

class Light : public Component {
    ENG_COMPONENT(Light)
    LightType type = LightType::Directional;
    Color color;  // white
    float intensity = 1;
    float range = 10;  // point lights
};

}  // namespace eng

ENG_ENUM(eng::LightType, "Directional", "Point")
