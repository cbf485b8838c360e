#include "story/TimelineEvents.h"

#include "level/GameManager.h"
#include "platform/core/Fault.h"
#include "platform/core/TypeBuilder.h"

void TimelineEvents::onActivate() { OnTimelineStart.fire(); }

void TimelineEvents::onDeactivate() {
    if (destroyed()) return;
    OnTimelineEnd.fire();
    GameManager* manager = GameManager::Instance();
    if (!manager) eng::throwMissing("GameManager.Instance");
    manager->Fadeout();
}

ENG_DESCRIBE(TimelineEvents, t) {
    t.field("OnTimelineStart", &TimelineEvents::OnTimelineStart);
    t.field("OnTimelineEnd", &TimelineEvents::OnTimelineEnd);
}
