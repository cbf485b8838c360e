// What the on-screen controls and the level's lists do to the characters, the overlays and the
// hand-over of control between the player and a scene camera. Every call looks the current
// player up anew, so a player swapped in by PlayerChange is the one that reacts.
#include <string>

#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "platform/core/Engine.h"
#include "platform/kits/thirdperson/ThirdPersonInput.h"
#include "platform/kits/thirdperson/ThirdPersonMotor.h"
#include "platform/ui/CanvasGroup.h"
#include "progress/PlayerPrefsManager.h"
#include "story/TimelineManager.h"

namespace {

constexpr double kFadeInSeconds = 2.25;

TimelineManager& timelineManager() { return requireInstance(TimelineManager::Instance(), "TimelineManager.Instance"); }

// The in-game interface group that the player-control hand-over fades and lets touches through.
eng::CanvasGroup& interfaceGroup() { return arrayEntry(timelineManager().Fade, 0, "TimelineManager.Fade").require(); }

eng::GameObject& requireObject(eng::GameObject* o, const char* what) {
    if (!o) eng::throwMissing(what);
    return *o;
}

}  // namespace

// What a cutscene hides of the interface: the controls the player drives the character with.
eng::GameObject& GameManager::playerControls() const {
    return arrayEntry(timelineManager().CutscenesHideObjects, 0, "TimelineManager.CutscenesHideObjects").require();
}

eng::GameObject* GameManager::playerControlsIfAny() const {
    TimelineManager* timeline = TimelineManager::Instance();
    if (!timeline || timeline->CutscenesHideObjects.empty()) return nullptr;
    return timeline->CutscenesHideObjects.front().get();
}

void GameManager::TutorialsOff() {
    tutorials->gameObject().setActive(false);
    engine().setTimeScale(1);
}

void GameManager::HelpBtnFun() {
    tutorials->gameObject().setActive(true);
    engine().setTimeScale(0);
}

void GameManager::DogRun(bool runstate) { currentPlayer().requireComponent<eng::ThirdPersonMotor>().Run(runstate); }

void GameManager::DogJump() { currentPlayer().requireComponent<eng::ThirdPersonInput>().Jumped(); }

void GameManager::BoyRun(bool runstate) { Boy->requireComponent<eng::ThirdPersonMotor>().Run(runstate); }

void GameManager::BoyJumped() { Boy->requireComponent<eng::ThirdPersonInput>().Jumped(); }

void GameManager::Attack() { currentPlayer().requireComponent<eng::ThirdPersonInput>().Attack(); }

void GameManager::AttackAnimFalse() { currentPlayer().requireComponent<eng::Animator>().setBool("IsAttacking", false); }

void GameManager::PlayerChange(eng::GameObject* NewPlayer) {
    // For this scene only: the stored dog stays what the shop saved.
    arrayEntry(player, PlayerPrefsManager::CharacterPref(), "player", "CurrentCharacter") = NewPlayer;
}

void GameManager::playerActive(bool status) { currentPlayer().setActive(status); }

void GameManager::Animationtrue(std::string anim) {
    currentPlayer().requireComponent<eng::Animator>().setBool(anim, true);
}

void GameManager::Animationfalse(std::string anim) {
    currentPlayer().requireComponent<eng::Animator>().setBool(anim, false);
}

// Each press flips the panel; the first sends it out.
void GameManager::QuestBtn() {
    eng::Animator& a = *questanim;
    if (questout) {
        a.setBool("questin", true);
        a.setBool("questout", false);
        questout = false;
    } else {
        a.setBool("questout", true);
        a.setBool("questin", false);
        questout = true;
    }
}

void GameManager::infoshow() { ObjectivePanel->requireComponent<eng::Animator>().setBool("Open", true); }

void GameManager::infoclose() { ObjectivePanel->requireComponent<eng::Animator>().setBool("Open", false); }

void GameManager::FadeIn() { startRoutine(Fadein(), "Fadein"); }

// A second fade-in does not extend the first: each hides the overlay at its own time.
eng::Routine GameManager::Fadein() {
    Fade->setActive(true);
    co_await eng::waitSeconds(kFadeInSeconds);
    Fade->setActive(false);
}

void GameManager::Fadeout() { FadeOut->setActive(true); }

void GameManager::PlayerControlOff(eng::GameObject* Camera) {
    eng::CanvasGroup& group = interfaceGroup();
    group.alpha = 0;
    group.blocksRaycasts = false;
    playerControls().setActive(false);
    requireObject(Camera, "camera object").setActive(true);
}

void GameManager::PlayerControlON(eng::GameObject* Camera) {
    eng::CanvasGroup& group = interfaceGroup();
    group.alpha = 1;
    group.blocksRaycasts = true;
    playerControls().setActive(true);
    requireObject(Camera, "camera object").setActive(false);
}
