/*
 * Rebuilds the label from nothing on each late tick, using the name of the scene being loaded and
 * the stored activity, so text never outlives the load it belongs to.
 */
#include "frontend/LoadingTitle.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "progress/Levels.h"
#include "progress/PlayerPrefsManager.h"

void LoadingTitle::onLateTick() {
    std::string text;
    if (engine().service<eng::SceneManager>().loadingName() == levelScene) {
        const int level = PlayerPrefsManager::ActivityPref();
        // Activities count from 0, so activity 3 reads "Level 4"; without a name for it, the
        // number stands alone.
        text = "Level " + std::to_string(level + 1);
        if (level >= 0 && size_t(level) < levelNames.size()) text += " · " + levelNames[size_t(level)];
    }
    Label->text = text;
}

ENG_DESCRIBE(LoadingTitle, t) {
    using M = LoadingTitle;
    t.field("Label", &M::Label);
    t.field("levelNames", &M::levelNames);
    t.field("levelScene", &M::levelScene);
    t.sceneCheck([](const M& self) {
        std::vector<std::string> faults;
        Levels::checkPerLevel(faults, "levelNames", self.levelNames.size(), "names");
        return faults;
    });
}
