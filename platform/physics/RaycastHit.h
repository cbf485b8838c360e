#pragma once
// What a ray cast found first.
#include <cstdint>

#include "platform/core/Math.h"

namespace eng {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{};
    float distance = 0;
    Vec3 normal{};
};

// Every layer but 2, the one set aside for objects that ray casts ignore.
constexpr uint32_t kDefaultRaycastLayers = ~(uint32_t(1) << 2);

}  // namespace eng
