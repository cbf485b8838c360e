#pragma once
// On an object that a cutscene switches on and off: one list when it is switched on, another
// when it is switched off, and after every switch-off the level controller's fade-out.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

class TimelineEvents : public eng::Component {
    ENG_COMPONENT(TimelineEvents)

    eng::EventList OnTimelineStart;
    eng::EventList OnTimelineEnd;

    void onActivate();
    // Not when the object or this component is being destroyed (a scene unloading): the end of
    // a cutscene must not be played into a scene that is going away.
    void onDeactivate();
};
