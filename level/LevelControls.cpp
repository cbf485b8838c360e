/*
 * Passes requests on to the GameManager instance, looked up at each call and never kept here.
 * Those that go through controller() throw when there is no instance, while those that test the
 * instance themselves answer false, nullptr or -1, so they can also be called outside the gameplay
 * scene.
 */
#include "level/LevelControls.h"

#include <cstddef>

#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "progress/Levels.h"
#include "progress/PlayerPrefsManager.h"

namespace LevelControls {

namespace {

GameManager& controller() { return requireInstance(GameManager::Instance(), "GameManager.Instance"); }

}  // namespace

bool present() { return GameManager::Instance() != nullptr; }

eng::Button* actionButton(ActionUser user) {
    GameManager& gm = controller();
    return (user == ActionUser::Boy ? gm.ActionButton1 : gm.ActionButton).get();
}

ActionUser doorUser(int level) { return Levels::isBoyLevel(level) ? ActionUser::Boy : ActionUser::Animal; }

eng::Button& jumpButton() { return controller().jumpButton.require(); }

eng::GameObject& currentPlayer() { return controller().currentPlayer(); }

// The stored index may have no entry in this scene's list: with two players, an index of 2 gives
// nullptr instead of a Fault.
eng::GameObject* currentPlayerIfAny() {
    GameManager* gm = GameManager::Instance();
    const int index = PlayerPrefsManager::CharacterPref();
    if (!gm || index < 0 || std::size_t(index) >= gm->player.size()) return nullptr;
    return gm->player[std::size_t(index)].get();
}

int currentLevel() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->currentLevel : -1;
}

eng::Image* healthBar() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->PlayerFill.get() : nullptr;
}

eng::RichText& earnings() { return controller().Earnings.require(); }

eng::GameObject* cameraView() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->CamIndex < 0 || std::size_t(gm->CamIndex) >= gm->CamPosition.size()) return nullptr;
    return gm->CamPosition[std::size_t(gm->CamIndex)].get();
}

// Increments before returning, so the result includes this break: a count of 4 gives 5.
int countBreak() { return ++controller().GlassBreakCount; }

void gameOver() { controller().GameOver(); }

void activityCompleted(float seconds) { controller().ActivityCompleted(seconds); }

}  // namespace LevelControls
