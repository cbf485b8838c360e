#pragma once
// TriggerEvents, then WaitEvent `eventwait` seconds later, started by the dog's or the boy's
// action button, by a ball rolling in, or (Action_Trigger off) by anything entering.
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/EventList.h"
#include "platform/physics/Collider.h"
#include "platform/time/Routine.h"
#include "platform/ui/Button.h"

class WaitTrigger : public eng::Component {
    ENG_COMPONENT(WaitTrigger)

    enum class Mode { Dog, Ball, Boy };

    eng::EventList TriggerEvents;
    eng::EventList WaitEvent;
    float eventwait = 0;
    Mode mode = Mode::Dog;
    bool Action_Trigger = true;

    void InvokeFunction();
    // Each start runs on its own: several may wait at once.
    eng::Routine invokefunction();

    void onStart();
    void onTriggerEnter(eng::Collider& other);
    void onTriggerExit(eng::Collider& other);

private:
    // Chosen from `mode` before the first frame.
    eng::Ref<eng::Button> actionbtn;
};

ENG_ENUM(WaitTrigger::Mode, "Dog", "Ball", "Boy")
