#pragma once
// A volume that shows the cat's or the boy's action button while the player stands in it; a
// click fires TriggerEvents and hides the button.
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/EventList.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"

class TriggerEnterEvent : public eng::Component {
    ENG_COMPONENT(TriggerEnterEvent)

    enum class Mode { Cat, Boy };

    eng::EventList TriggerEvents;
    Mode mode = Mode::Cat;

    void invokefunction();
    // `action` is not used: the button is always this trigger's own.
    void ActionButtonFunction(eng::Button* action);

    void onStart();
    void onTriggerEnter(eng::Collider& other);
    void onTriggerExit(eng::Collider& other);

private:
    // Chosen from `mode` before the first frame.
    eng::Ref<eng::Button> actionbtn;
};

ENG_ENUM(TriggerEnterEvent::Mode, "Cat", "Boy")
