#include "story/TimelineManager.h"

#include <string>

#include "platform/core/Fault.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/TypeBuilder.h"
#include "story/CutsceneSkip.h"
#include "story/StoryHost.h"

TimelineManager* TimelineManager::Instance() { return eng::SceneSingleton<TimelineManager>::get(); }

void TimelineManager::Init() { isTimeLine(false); }

void TimelineManager::isTimeLine(bool status) {
    // Guarded here, not only by the caller: the level start calls this before it shows the
    // level, and a faulty cutscene setup must not keep the level from starting.
    eng::guarded(this, status ? "isTimeLine(true)" : "isTimeLine(false)", [&] {
        CutsceneCamera->gameObject().setActive(status);
        for (auto& group : Fade) group->alpha = status ? 0.0f : 1.0f;
        StoryHost* host = StoryHost::current();
        if (!host) eng::throwMissing("GameManager.Instance");
        host->currentPlayer().setActive(!status);
        for (auto& o : CutscenesHideObjects) o->setActive(!status);
        for (auto& o : CutscenesShowObject) o->setActive(status);
    });
}

void TimelineManager::PlayFromTimelines(Cutscene CurrentCutscene) {
    PlayFromTimelines(static_cast<int>(CurrentCutscene));
}

void TimelineManager::PlayFromTimelines(int index) {
    const int count = int(Custscens.size());
    // Held below the end only: a cutscene number past the list is the last cutscene.
    const int n = index >= count ? count - 1 : index;
    if (n < 0)
        throw eng::Fault("no cutscene " + std::to_string(index) + " in Custscens, which has " + std::to_string(count));
    const auto& cutscene = Custscens[size_t(n)];
    if (!cutscene) eng::throwMissing("Custscens[" + std::to_string(n) + "]");
    timelinePlayer->play(cutscene);
    // Replaced, not added: one click skips once, however many cutscenes were played before.
    pointSkipButtonAt(SkipButton.require(), *this);
}

void TimelineManager::SkipCutscene() { skipToEnd(timelinePlayer.require(), 0.1f); }

ENG_DESCRIBE(TimelineManager, t) {
    using M = TimelineManager;
    t.field("CutsceneCamera", &M::CutsceneCamera);
    t.field("Fade", &M::Fade);
    t.field("SkipButton", &M::SkipButton);
    t.field("timelinePlayer", &M::timelinePlayer);
    t.field("Custscens", &M::Custscens);
    t.field("CutscenesShowObject", &M::CutscenesShowObject);
    t.field("CutscenesHideObjects", &M::CutscenesHideObjects);
    t.op("Init", &M::Init);
    t.op("isTimeLine", &M::isTimeLine);
    t.op<Cutscene>("PlayFromTimelines", &M::PlayFromTimelines);
    t.op<int>("PlayFromTimelines", &M::PlayFromTimelines);
    t.op("SkipCutscene", &M::SkipCutscene);
    t.singleton("Instance", eng::SingletonRule::FirstCreated);
}
