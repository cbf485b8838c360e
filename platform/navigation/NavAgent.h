#pragma once
// A navigation agent. There are no navigation meshes yet: an enabled agent walks in a straight
// line towards its destination at its speed, every frame, facing the way it walks.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class NavAgent : public Component {
    ENG_COMPONENT(NavAgent)
    float speed = 3.5f;
    Vec3 destination{};

    void setDestination(Vec3 target) {
        destination = target;
        hasDestination_ = true;
    }
    bool hasDestination() const { return hasDestination_; }

    void onTick();

private:
    bool hasDestination_ = false;  // an agent that was never sent anywhere stands still
};

}  // namespace eng
