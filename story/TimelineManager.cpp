#include "story/TimelineManager.h"

#include "level/GameManager.h"
#include "platform/core/Fault.h"
#include "platform/core/TypeInfo.h"
#include "progress/SceneSingleton.h"

TimelineManager* TimelineManager::Instance() { return SceneSingleton<TimelineManager>::get(); }

void TimelineManager::onCreate() { SceneSingleton<TimelineManager>::registerFirst(*this); }

void TimelineManager::Init() { isTimeLine(false); }

void TimelineManager::isTimeLine(bool status) {
    // Guarded here, not only by the caller: the level start calls this before it shows the
    // level, and a faulty cutscene setup must not keep the level from starting.
    eng::guarded(this, status ? "isTimeLine(true)" : "isTimeLine(false)", [&] {
        CutsceneCamera->gameObject().setActive(status);
        for (auto& group : Fade) group->alpha = status ? 0.0f : 1.0f;
        GameManager* manager = GameManager::Instance();
        if (!manager) eng::throwMissing("GameManager.Instance");
        // Looked up now: a player swapped in since the level started is the one switched.
        manager->currentPlayer().setActive(!status);
        for (auto& o : CutscenesHideObjects) o->setActive(!status);
        for (auto& o : CutscenesShowObject) o->setActive(status);
    });
}

ENG_DESCRIBE(TimelineManager, t) {
    using M = TimelineManager;
    t.field("CutsceneCamera", &M::CutsceneCamera)
        .field("Fade", &M::Fade)
        .field("SkipButton", &M::SkipButton)
        .field("timelinePlayer", &M::timelinePlayer)
        .field("Custscens", &M::Custscens)
        .field("CutscenesShowObject", &M::CutscenesShowObject)
        .field("CutscenesHideObjects", &M::CutscenesHideObjects)
        .op("Init", &M::Init)
        .op("isTimeLine", &M::isTimeLine)
        .staticProperty<eng::Ref<M>>("Instance", [] { return eng::Ref<M>(M::Instance()); });
}
