#pragma once
// While the player stands in the volume: a room's environment objects are on (mode Trigger), or
// the jump button's animator runs (mode UI).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

class RoomTrigger : public eng::Component {
    ENG_COMPONENT(RoomTrigger)

    enum class Mode { Trigger, UI };

    std::vector<eng::Ref<eng::GameObject>> Env;
    Mode mode = Mode::Trigger;

    void onTriggerEnter(eng::Collider& other);
    void onTriggerExit(eng::Collider& other);

private:
    void playerInside(bool inside);
};

ENG_ENUM(RoomTrigger::Mode, "Trigger", "UI")
