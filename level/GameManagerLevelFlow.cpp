// The level's panels, its end in failure or success, and the ways out of the scene.
#include <string>

#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneChange.h"
#include "platform/scene/SceneManager.h"
#include "progress/Levels.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/Saturating.h"
#include "story/DialogueManager.h"

namespace {

using P = PlayerPrefsManager;

constexpr int kDoubleEarnings = 200;

// After the last activity, with everything unlocked, play goes on with any activity but the last.
int randomReplay(eng::Engine& e) { return e.random().range(0, Levels::kLast); }

void leavingScene(eng::Engine& e) {
    e.setMasterVolume(1);
    e.setTimeScale(1);
}

}  // namespace

bool GameManager::sceneLoadUnderWay(const std::string& operation) {
    if (!engine().service<eng::SceneManager>().loadInFlight()) {
        toldLoadUnderWay_ = false;
        return false;
    }
    if (!toldLoadUnderWay_)
        engine().log().info("GameManager." + operation + ": a scene load is under way; leaving again does nothing");
    toldLoadUnderWay_ = true;
    return true;
}

void GameManager::LevelTask() {
    TaskPanel->setActive(true);
    engine().setTimeScale(0);
    LevelTaskText->text = arrayEntry(LevelTasks, P::ActivityPref(), "LevelTasks", "Activity");
}

void GameManager::HideLevelTask() {
    engine().setTimeScale(1);
    TaskPanel->setActive(false);
    // Only the label: the dialogue panel stays closed and nothing is spoken.
    requireInstance(DialogueManager::instance(), "DialogueManager.instance").Dialogue->text =
        arrayEntry(LevelTasks, P::ActivityPref(), "LevelTasks", "Activity");
}

void GameManager::Pause() {
    engine().setMasterVolume(0);
    engine().setTimeScale(0);
    PausePanel->setActive(true);
}

void GameManager::Resume() {
    engine().setMasterVolume(1);
    engine().setTimeScale(1);
    PausePanel->setActive(false);
}

void GameManager::Restart() {
    if (sceneLoadUnderWay("Restart")) return;
    leavingScene(engine());
    startRoutine(loadScene("GamePlay"), "loadScene");
}

void GameManager::Menu() {
    if (sceneLoadUnderWay("Menu")) return;
    leavingScene(engine());
    loading->setActive(true);
    startRoutine(loadScene("MainMenu"), "loadScene");
}

void GameManager::SkipOpen() {
    skipPanel->setActive(true);
    // The world crawls behind the panel rather than stopping.
    engine().setTimeScale(0.001f);
    engine().setMasterVolume(0);
}

void GameManager::SkipClose() {
    skipPanel->setActive(false);
    engine().setTimeScale(1);
    engine().setMasterVolume(1);
}

// Skipping unlocks like a win whenever both values are below the last, also when replaying an older activity.
void GameManager::LevelSkip() {
    if (sceneLoadUnderWay("LevelSkip")) return;
    leavingScene(engine());
    if (P::ActivityPref() < Levels::kLast) {
        if (P::UnlockedActivityPref() < Levels::kLast) {
            P::setUnlockedActivityPref(P::UnlockedActivityPref() + 1);
            P::setActivityPref(P::ActivityPref() + 1);
        } else if (P::UnlockedActivityPref() == Levels::kLast) {
            P::setActivityPref(P::ActivityPref() + 1);
        }
    } else if (P::ActivityPref() == Levels::kLast && P::UnlockedActivityPref() == Levels::kLast) {
        P::setActivityPref(randomReplay(engine()));
    }
    startRoutine(loadScene("GamePlay"), "loadScene");
}

void GameManager::GameOver() {
    if (outcome_ == Outcome::Won) return;
    LevelFailPanel->setActive(true);
    outcome_ = Outcome::Lost;
    engine().setMasterVolume(0);
    engine().setTimeScale(0);
    // The lost character may be gone already (its own game over destroys it): the controls that
    // drive it go with the level, leaving the fail panel's buttons. A scene without them has
    // nothing to hide.
    if (eng::GameObject* controls = playerControlsIfAny()) controls->setActive(false);
}

void GameManager::ActivityCompleted(float time) { startRoutine(showWinPanel(time), "showWinPanel"); }

eng::Routine GameManager::showWinPanel(float time) {
    co_await eng::waitSeconds(time);
    if (outcome_ == Outcome::Lost) co_return;
    engine().setTimeScale(0);
    LevelCompletePanel->setActive(true);
    outcome_ = Outcome::Won;
    // Compared afresh: a second completion of the same activity finds it already unlocked past.
    if (P::ActivityPref() == P::UnlockedActivityPref() && P::ActivityPref() < Levels::kLast)
        P::setUnlockedActivityPref(P::UnlockedActivityPref() + 1);
}

void GameManager::TwoXEarning() {
    P::setCashPref(addSaturated(P::CashPref(), kDoubleEarnings));
    // The total cash, not what the level earned.
    Earnings->text = "Your Earnings: " + std::to_string(P::CashPref());
    if (GamePlayEarnings) GamePlayEarnings->text = std::to_string(P::CashPref());
}

void GameManager::Next() {
    if (sceneLoadUnderWay("Next")) return;
    leavingScene(engine());
    if (P::ActivityPref() < Levels::kLast) {
        P::setActivityPref(P::ActivityPref() + 1);
    } else if (P::ActivityPref() == Levels::kLast && P::UnlockedActivityPref() == Levels::kLast) {
        P::setActivityPref(randomReplay(engine()));
    } else {
        return;  // nowhere to go: the win panel stays up
    }
    startRoutine(loadScene("GamePlay"), "loadScene");
}

// Refused, the level stays, and plays on without the overlay.
eng::Routine GameManager::loadScene(std::string sceneName) {
    return eng::changeScene(engine(), {.scene = sceneName,
                                       .bar = LoadingBar,
                                       .overlay = loading,
                                       .ifRefused = eng::SceneChange::IfRefused::HideOverlay});
}
