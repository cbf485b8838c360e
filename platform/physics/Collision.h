#pragma once
// What a component hears of a solid contact: the other side and how fast they met.
#include "platform/core/Math.h"
#include "platform/physics/ContactHooks.h"

namespace eng {

class Collider;
class GameObject;

struct Collision {
    Collider* collider = nullptr;      // the other object's collider
    GameObject* gameObject = nullptr;  // the other object
    Vec3 relativeVelocity{};
};

}  // namespace eng
