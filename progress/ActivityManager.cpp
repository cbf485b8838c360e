/*
 * Init finds the save manager, lists the children of the root, then shows the one whose index is
 * stored. The order matters, because NextActivity uses both the save manager and the list.
 * Unlocking writes through the same save manager, so it too needs GetRefferences to have run.
 */
#include "progress/ActivityManager.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/TypeBuilder.h"
#include "progress/Levels.h"
#include "progress/Saturating.h"

ActivityManager* ActivityManager::Instance() { return eng::SceneSingleton<ActivityManager>::get(); }

void ActivityManager::Init() {
    GetRefferences();
    GetActivites();
    NextActivity();
}

void ActivityManager::GetRefferences() { saveManager = SaveManager::Instance(); }

// Also sets time back to normal speed. The list is replaced, not extended, so calling this again
// adds no duplicates.
void ActivityManager::GetActivites() {
    engine().setTimeScale(1);
    eng::Node& root = Activities->node();
    Activity.assign(size_t(root.childCount()), nullptr);
    for (int i = 0; i < root.childCount(); ++i) Activity[size_t(i)] = &root.child(i)->gameObject();
}

void ActivityManager::NextActivity() {
    // Hides everything first, so at most one activity is shown afterwards, whichever was shown
    // before.
    for (auto& entry : Activity)
        if (eng::GameObject* o = entry.get()) o->setActive(false);
    const int index = saveManager->Activity();
    // With ten activities 0 to 9 pass, while 10 or -1 is logged.
    if (index < 0 || size_t(index) >= Activity.size()) {
        // A scene fault, not the player's: leave every activity hidden and the store untouched.
        engine().log().error(describe() + ": the stored activity " + std::to_string(index) + " is not one of the " +
                             std::to_string(Activity.size()) + " activities; none is shown");
        return;
    }
    Activity[size_t(index)]->setActive(true);
}

// A stored 3 becomes 4. The result is not compared with the number of activities here;
// NextActivity does that when it reads it.
void ActivityManager::NexActivityUnlock() { saveManager->setActivity(addSaturated(saveManager->Activity(), 1)); }

void ActivityManager::NexActivityUnlock(int i) { saveManager->setActivity(i); }

ENG_DESCRIBE(ActivityManager, t) {
    using M = ActivityManager;
    t.field("Activities", &M::Activities);
    t.field("Activity", &M::Activity);
    t.field("saveManager", &M::saveManager);
    t.op("Init", &M::Init);
    t.op("GetRefferences", &M::GetRefferences);
    t.op("GetActivites", &M::GetActivites);
    t.op("NextActivity", &M::NextActivity);
    t.op<>("NexActivityUnlock", &M::NexActivityUnlock);
    t.op<int>("NexActivityUnlock", &M::NexActivityUnlock);
    t.singleton("Instance", eng::SingletonRule::FirstCreated);
    t.sceneCheck([](const M& self) {
        std::vector<std::string> faults;
        // An unset root is not reported here; only a wrong number of children is.
        if (eng::GameObject* root = self.Activities.get())
            Levels::checkPerLevel(faults, "Activities", size_t(root->node().childCount()), "activities");
        return faults;
    });
}
