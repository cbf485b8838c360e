/*
 * Opens the unlocked levels when the screen starts, then stores the level pressed and moves on to
 * the dog shop, or goes back to the main menu. Everything rests on the layout under levels, where
 * a button's position is its level number and its first child is the lock. A scene check tests
 * that layout and collects what it finds wrong in a list.
 */
#include "frontend/LevelSelection.h"

#include "platform/core/Engine.h"
#include "platform/core/Fault.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneChange.h"
#include "platform/ui/Button.h"
#include "progress/Levels.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/RatingStage.h"

namespace {

// One button per level, in order, each with its lock and choosing its own level.
void buttonFaults(const eng::Node& levels, std::vector<std::string>& faults) {
    Levels::checkPerLevel(faults, "levels", size_t(levels.childCount()), "buttons");
    for (int i = 0; i < levels.childCount(); ++i) {
        const eng::GameObject& button = levels.child(i)->gameObject();
        const std::string at = "levels: button " + std::to_string(i) + " (" + button.name() + ")";
        if (button.node().childCount() == 0) faults.push_back(at + " has no lock overlay");
        const auto* click = button.getComponent<eng::Button>();
        // One matching call is enough, so a button may do other things too. Button 2 has to pass
        // 2, and an object with no Button fails here as well.
        bool chooses = false;
        if (click)
            for (const auto& call : click->onClick.calls)
                chooses = chooses || (call.type == "LevelSelection" && call.operation == "PlayLevel" && call.arg == i);
        if (!chooses) faults.push_back(at + " does not call LevelSelection.PlayLevel(" + std::to_string(i) + ")");
    }
}

}  // namespace

void LevelSelection::onStart() {
    eng::Node& buttons = *levels;
    // The unlocked index is read afresh on each pass, as the rating step may run in between.
    for (int i = 0; i <= PlayerPrefsManager::UnlockedActivityPref(); ++i) {
        eng::Node* button = i < buttons.childCount() ? buttons.child(i) : nullptr;
        // The bound is inclusive, so an unlocked index of 2 opens levels 0, 1 and 2. With four
        // buttons and an index of 5, levels 0 to 3 open before the fault at 4.
        if (!button || button->childCount() == 0)
            throw eng::Fault("levels has no lock overlay for level " + std::to_string(i) + "; levels up to " +
                             std::to_string(PlayerPrefsManager::UnlockedActivityPref()) + " are unlocked");
        // Switching the overlay off also lets its LevelLock make the button pressable again.
        button->child(0)->gameObject().setActive(false);
        RatingStage::levelSelectionStarted();
    }
}

// The level is not compared with the unlocked index here; the lock on the button is what holds
// back a closed level.
void LevelSelection::PlayLevel(int lvl) {
    PlayerPrefsManager::setActivityPref(lvl);
    startRoutine(loadScene("CharacterSelection"), "loadScene");
}

void LevelSelection::BackFun() {
    Loading->setActive(true);
    startRoutine(loadScene("MainMenu"), "loadScene");
}

// Refused, the overlay stays, as does the scene.
eng::Routine LevelSelection::loadScene(std::string sceneName) {
    return eng::changeScene(engine(), {.scene = sceneName, .bar = LoadingBar, .overlay = Loading});
}

ENG_DESCRIBE(LevelSelection, t) {
    using M = LevelSelection;
    t.field("levels", &M::levels);
    t.field("LoadingBar", &M::LoadingBar);
    t.field("Loading", &M::Loading);
    t.op("PlayLevel", &M::PlayLevel);
    t.op("BackFun", &M::BackFun);
    t.op("loadScene", &M::loadScene);
    // With levels unset the list comes back empty, as there are no buttons to look at.
    t.sceneCheck([](const M& self) {
        std::vector<std::string> faults;
        if (self.levels) buttonFaults(*self.levels, faults);
        return faults;
    });
}
