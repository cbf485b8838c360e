#pragma once
// The fridge: a door toggled with a button of its own while the player stands by it, silently.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"

class FridgeDoor : public eng::Component {
    ENG_COMPONENT(FridgeDoor)

    bool doorstate = false;  // true while open
    eng::Ref<eng::Button> actionbtn;
    eng::Ref<eng::GameObject> door;

    void doorcloseopen();

    void onTriggerEnter(eng::Collider& other);
    void onTriggerExit(eng::Collider& other);
};
