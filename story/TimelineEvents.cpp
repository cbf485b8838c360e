#include "story/TimelineEvents.h"

#include "platform/core/Fault.h"
#include "platform/core/TypeBuilder.h"
#include "story/StoryHost.h"

void TimelineEvents::onActivate() { OnTimelineStart.fire(); }

void TimelineEvents::onDeactivate() {
    if (destroyed()) return;
    OnTimelineEnd.fire();
    StoryHost* host = StoryHost::current();
    if (!host) eng::throwMissing("GameManager.Instance");
    host->Fadeout();
}

ENG_DESCRIBE(TimelineEvents, t) {
    t.field("OnTimelineStart", &TimelineEvents::OnTimelineStart);
    t.field("OnTimelineEnd", &TimelineEvents::OnTimelineEnd);
}
