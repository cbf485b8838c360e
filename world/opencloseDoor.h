#pragma once
// An automatic door: open from scene start, then open while the player is in its volume and
// closed once the player walks out.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

class opencloseDoor : public eng::Component {
    ENG_COMPONENT(opencloseDoor)

    eng::Ref<eng::GameObject> Door;

    void DoorOpen();

    void onStart();
    void onTriggerEnter(eng::Collider& other);
    void onTriggerExit(eng::Collider& other);

private:
    void setOpen(bool open);
};
