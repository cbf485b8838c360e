/*
 * Brings the level up in two stages and registers the controller's fields and operations with the
 * engine. Creation fills in the earnings and settles whether the skip button shows; start then
 * initialises three other managers and puts the current player at the activity's start point. The
 * placed body is held kinematic until a timer releases it. Character and activity are read from
 * the prefs at each use, not kept in members, so a changed pref counts from the next call.
 */
#include "level/GameManager.h"

#include <string>

#include "level/LevelCounts.h"
#include "level/SceneLookup.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsBody.h"
#include "progress/ActivityManager.h"
#include "progress/Levels.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/RatingStage.h"
#include "progress/SaveManager.h"
#include "story/TimelineManager.h"

namespace {

// In a scene of another name, onCreate leaves the level counts alone.
const char* const kGameplayScene = "GamePlay";

}  // namespace

// Can be null, so callers test it: CurrentTask turns a null into a Fault, while FallCatcher skips
// its tick.
GameManager* GameManager::Instance() { return eng::SceneSingleton<GameManager>::get(); }

eng::GameObject& GameManager::currentPlayer() const {
    const int index = PlayerPrefsManager::CharacterPref();
    // An index within the list can still lead to an empty entry; the null check below turns that
    // into a Fault, so callers always get a real object.
    eng::GameObject* p = arrayEntry(player, index, "player", "CurrentCharacter").get();
    if (!p) throw eng::Fault("missing player " + std::to_string(index));
    return *p;
}

// Each step stands alone: a scene fault in one is logged and the others still run.
void GameManager::onCreate() {
    takeThePart(*this);
    // Before any food item or mouse of the level is created: they count from 0.
    if (engine().scene().name == kGameplayScene) LevelCounts::gameplaySceneLoaded();
    eng::guarded(this, "creation: earnings", [&] { Earnings->text = std::to_string(PlayerPrefsManager::CashPref()); });
    eng::guarded(this, "creation: skip button", [&] {
        // Nothing comes after the last activity, so there is nothing to skip to.
        if (PlayerPrefsManager::ActivityPref() == Levels::kLast) SkipButton->gameObject().setActive(false);
    });
}

void GameManager::onStart() {
    // Init and the placement are guarded separately, so a manager that fails to initialise does
    // not keep the player from the start point.
    eng::guarded(this, "before first frame: Init", [&] { Init(); });
    eng::guarded(this, "before first frame: start point", [&] {
        PlayerPositionAndRotation(
            arrayEntry(PlayerPositions, PlayerPrefsManager::ActivityPref(), "PlayerPositions", "Activity").get());
    });
    // Outside both guards, so it is reached even when one of them has logged a fault.
    RatingStage::gameplayStarted();
}

void GameManager::Init() {
    // The order is timeline, activity, save, and each instance is looked up just before its own
    // call. A missing one ends the sequence there: without an ActivityManager, the timeline is
    // already initialised and SaveManager is not.
    requireInstance(TimelineManager::Instance(), "TimelineManager.Instance").Init();
    requireInstance(ActivityManager::Instance(), "ActivityManager.Instance").Init();
    requireInstance(SaveManager::Instance(), "SaveManager.Instance").Init();
}

void GameManager::PlayerPositionAndRotation(eng::Node* DummyPosition) {
    // The target is checked first: a body made kinematic with no release scheduled would stay frozen.
    if (!DummyPosition) eng::throwMissing("start point node");
    // Throws when there is no such player, again before anything has been changed.
    eng::GameObject& p = currentPlayer();
    // Made kinematic before the move, so that gravity and leftover motion cannot carry the body
    // off the start point while the level settles.
    p.requireComponent<eng::PhysicsBody>().isKinematic = true;
    eng::Node& n = p.node();
    n.setPosition(DummyPosition->position());
    n.setRotation(DummyPosition->rotation());
    invoke("PlayerRigidBody", 1.0);
}

// The player is looked up again here, so CharacterPref must not change between placement and
// release, or the two would reach different bodies.
void GameManager::PlayerRigidBody() { currentPlayer().requireComponent<eng::PhysicsBody>().isKinematic = false; }

ENG_DESCRIBE(GameManager, t) {
    using G = GameManager;
    t.field("tutorials", &G::tutorials);
    t.field("LevelFailPanel", &G::LevelFailPanel);
    t.field("LevelCompletePanel", &G::LevelCompletePanel);
    t.field("PausePanel", &G::PausePanel);
    t.field("loading", &G::loading);
    t.field("skipPanel", &G::skipPanel);
    t.field("Fade", &G::Fade);
    t.field("FadeOut", &G::FadeOut);
    t.field("ObjectivePanel", &G::ObjectivePanel);
    t.field("Boy", &G::Boy);
    t.field("CamPosition", &G::CamPosition);
    t.field("player", &G::player);
    t.field("TaskPanel", &G::TaskPanel);
    t.field("PlayerPositions", &G::PlayerPositions);
    t.field("questout", &G::questout);
    t.field("CamIndex", &G::CamIndex);
    t.field("currentLevel", &G::currentLevel);
    t.field("LevelTasks", &G::LevelTasks);
    t.field("GlassBreakCount", &G::GlassBreakCount);
    t.field("SkipButton", &G::SkipButton);
    t.field("jumpButton", &G::jumpButton);
    t.field("ActionButton", &G::ActionButton);
    t.field("ActionButton1", &G::ActionButton1);
    t.field("PlayerFill", &G::PlayerFill);
    t.field("LoadingBar", &G::LoadingBar);
    t.field("GamePlayEarnings", &G::GamePlayEarnings);
    t.field("Earnings", &G::Earnings);
    t.field("LevelTaskText", &G::LevelTaskText);
    t.field("questanim", &G::questanim);
    t.singleton("Instance", eng::SingletonRule::NewestCreated);
    // level flow
    t.op("LevelTask", &G::LevelTask);
    t.op("HideLevelTask", &G::HideLevelTask);
    t.op("Pause", &G::Pause);
    t.op("Resume", &G::Resume);
    t.op("Restart", &G::Restart);
    t.op("Menu", &G::Menu);
    t.op("SkipOpen", &G::SkipOpen);
    t.op("SkipClose", &G::SkipClose);
    t.op("LevelSkip", &G::LevelSkip);
    t.op("GameOver", &G::GameOver);
    t.op("ActivityCompleted", &G::ActivityCompleted);
    t.op("TwoXEarning", &G::TwoXEarning);
    t.op("Next", &G::Next);
    t.op("Init", &G::Init);
    t.op("PlayerPositionAndRotation", &G::PlayerPositionAndRotation);
    // PlayerPositionAndRotation sets its timer with this same string; rename both together.
    t.op("PlayerRigidBody", &G::PlayerRigidBody);
    t.op("loadScene", &G::loadScene);
    t.op("showWinPanel", &G::showWinPanel);
    // player action buttons
    t.op("TutorialsOff", &G::TutorialsOff);
    t.op("HelpBtnFun", &G::HelpBtnFun);
    t.op("DogRun", &G::DogRun);
    t.op("DogJump", &G::DogJump);
    t.op("BoyRun", &G::BoyRun);
    t.op("BoyJumped", &G::BoyJumped);
    t.op("Attack", &G::Attack);
    t.op("AttackAnimFalse", &G::AttackAnimFalse);
    t.op("PlayerChange", &G::PlayerChange);
    t.op("playerActive", &G::playerActive);
    t.op("Animationtrue", &G::Animationtrue);
    t.op("Animationfalse", &G::Animationfalse);
    t.op("QuestBtn", &G::QuestBtn);
    t.op("infoshow", &G::infoshow);
    t.op("infoclose", &G::infoclose);
    t.op("FadeIn", &G::FadeIn);
    // Differs from the operation above by one capital: Fadein is a routine, FadeIn a plain call.
    t.op("Fadein", &G::Fadein);
    t.op("Fadeout", &G::Fadeout);
    t.op("PlayerControlOff", &G::PlayerControlOff);
    t.op("PlayerControlON", &G::PlayerControlON);
    // Both lists are indexed by the stored activity, so a short one would otherwise show only when
    // a player reaches the level it lacks.
    t.sceneCheck([](const G& self) {
        std::vector<std::string> faults;
        Levels::checkPerLevel(faults, "PlayerPositions", self.PlayerPositions.size());
        Levels::checkPerLevel(faults, "LevelTasks", self.LevelTasks.size());
        return faults;
    });
}
