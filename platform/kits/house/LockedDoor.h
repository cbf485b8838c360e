#pragma once
// The house kit's own door trigger: opens its door when the player walks in, and only once the
// house's record of that door says unlocked; closes it when the player walks out.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/kits/house/Doors.h"
#include "platform/physics/Collider.h"

class LockedDoor : public eng::Component {
    ENG_COMPONENT(LockedDoor)

    Doors doorType = Doors::Main;
    eng::Ref<eng::GameObject> door;  // the object whose animator has the "Open" parameter

    void onTriggerEnter(eng::Collider& other);
    void onTriggerExit(eng::Collider& other);
};
