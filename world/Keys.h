#pragma once
// A key lying in the house: when the player touches it, the house's door of its kind is
// unlocked and the key disappears.
#include "platform/core/Component.h"
#include "platform/kits/house/Doors.h"
#include "platform/physics/Collider.h"

class Keys : public eng::Component {
    ENG_COMPONENT(Keys)

    Doors doorKeyType = Doors::Main;

    void onStart();
    void onTriggerEnter(eng::Collider& other);
};
