#pragma once
// A volume that shows its action button while the player stands in it; a click fires
// TriggerEvents at once and WaitEvents `time` seconds later.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/physics/Collider.h"
#include "platform/time/Routine.h"
#include "platform/ui/Button.h"

class TriggerEnter : public eng::Component {
    ENG_COMPONENT(TriggerEnter)

    eng::EventList TriggerEvents;
    eng::EventList WaitEvents;
    eng::Ref<eng::Button> actionbtn;
    float time = 0;

    void InvokeFunction();
    eng::Routine TriggerWaitEvent();

    void onTriggerEnter(eng::Collider& other);
    void onTriggerExit(eng::Collider& other);
    void onDeactivate();
};
