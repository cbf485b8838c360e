#pragma once
// A navigation agent: while enabled it walks to its destination at its speed, facing the way
// it walks, on the scene's navigation mesh (see Navigation), or in a straight line where the
// scene has none. Disabled, it stops where it is.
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

    void onActivate();
    void onDeactivate();
    void onTick();

private:
    friend class Navigation;
    bool hasDestination_ = false;  // an agent that was never sent anywhere stands still
    int slot_ = -1;                // its place among the navigation's agents while active
};

}  // namespace eng
