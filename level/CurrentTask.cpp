/*
 * Reads the stored activity afresh at each activation, so a changed activity shows its own task
 * the next time the object appears.
 */
#include "level/CurrentTask.h"

#include <string>

#include "level/GameManager.h"
#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/RichText.h"
#include "progress/PlayerPrefsManager.h"

void CurrentTask::onActivate() {
    GameManager* manager = GameManager::Instance();
    if (!manager) eng::throwMissing("GameManager.Instance");
    const int activity = PlayerPrefsManager::ActivityPref();
    // Tested before the label is touched: an activity outside the list ends in a Fault, and the
    // old text stays.
    if (activity < 0 || size_t(activity) >= manager->LevelTasks.size())
        throw eng::Fault("LevelTasks has no task for activity " + std::to_string(activity));
    gameObject().requireComponent<eng::RichText>().text = manager->LevelTasks[size_t(activity)];
}

ENG_DESCRIBE(CurrentTask, t) {}
