#include "story/TimelineController.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Fault.h"
#include "platform/core/TypeBuilder.h"
#include "story/CutsceneSkip.h"
#include "story/TimelineManager.h"

void TimelineController::Play() {
    TimelineManager* manager = TimelineManager::Instance();
    if (!manager) eng::throwMissing("TimelineManager.Instance");
    manager->PlayFromTimelines(Cutscene);
}

void TimelineController::PlayThisTimeline(eng::TimelinePlayer* player) {
    if (!player) eng::throwMissing("timeline player");
    if (!OverideThisTimeline) eng::throwMissing("OverideThisTimeline");
    player->play(OverideThisTimeline);
    timelinePlayer = player;
    eng::Button* button = SkipButton.get();
    if (!button) {
        engine().log().error("NoSkipButtton");
        return;
    }
    pointSkipButtonAt(*button, *this);
}

void TimelineController::SkipCutscene() { skipToEnd(timelinePlayer.require(), 0.2f); }

ENG_DESCRIBE(TimelineController, t) {
    using C = TimelineController;
    t.field("Cutscene", &C::Cutscene);
    t.field("OverideThisTimeline", &C::OverideThisTimeline);
    t.field("SkipButton", &C::SkipButton);
    t.field("timelinePlayer", &C::timelinePlayer);
    t.op("Play", &C::Play);
    // Scenes name the player by its object.
    t.opFn<eng::GameObject*>("PlayThisTimeline", [](C& c, eng::GameObject* o) {
        if (!o) eng::throwMissing("timeline player object");
        c.PlayThisTimeline(&o->requireComponent<eng::TimelinePlayer>());
    });
    t.op("SkipCutscene", &C::SkipCutscene);
}
