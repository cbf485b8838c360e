#include "level/GameManager.h"

#include <string>

#include "level/SceneLookup.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/PhysicsBody.h"
#include "progress/ActivityManager.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/RatingStage.h"
#include "progress/SaveManager.h"
#include "story/TimelineManager.h"

GameManager* GameManager::Instance() { return eng::SceneSingleton<GameManager>::get(); }

eng::GameObject& GameManager::currentPlayer() const {
    const int index = PlayerPrefsManager::CharacterPref();
    eng::GameObject* p = arrayEntry(player, index, "player", "CurrentCharacter").get();
    if (!p) throw eng::Fault("missing player " + std::to_string(index));
    return *p;
}

// Each step stands alone: a scene fault in one is logged and the others still run.
void GameManager::onCreate() {
    eng::SceneSingleton<GameManager>::registerNewest(*this);
    eng::guarded(this, "creation: earnings", [&] { Earnings->text = std::to_string(PlayerPrefsManager::CashPref()); });
    eng::guarded(this, "creation: skip button", [&] {
        // Nothing comes after the last activity, so there is nothing to skip to.
        if (PlayerPrefsManager::ActivityPref() == 9) SkipButton->gameObject().setActive(false);
    });
}

void GameManager::onStart() {
    eng::guarded(this, "before first frame: Init", [&] { Init(); });
    eng::guarded(this, "before first frame: start point", [&] {
        PlayerPositionAndRotation(
            arrayEntry(PlayerPositions, PlayerPrefsManager::ActivityPref(), "PlayerPositions", "Activity").get());
    });
    RatingStage::gameplayStarted();
}

void GameManager::Init() {
    requireInstance(TimelineManager::Instance(), "TimelineManager.Instance").Init();
    requireInstance(ActivityManager::Instance(), "ActivityManager.Instance").Init();
    requireInstance(SaveManager::Instance(), "SaveManager.Instance").Init();
}

void GameManager::PlayerPositionAndRotation(eng::Node* DummyPosition) {
    // The target is checked first: a body made kinematic with no release scheduled would stay frozen.
    if (!DummyPosition) eng::throwMissing("start point node");
    eng::GameObject& p = currentPlayer();
    p.requireComponent<eng::PhysicsBody>().isKinematic = true;
    eng::Node& n = p.node();
    n.setPosition(DummyPosition->position());
    n.setRotation(DummyPosition->rotation());
    invoke("PlayerRigidBody", 1.0);
}

void GameManager::PlayerRigidBody() { currentPlayer().requireComponent<eng::PhysicsBody>().isKinematic = false; }

ENG_DESCRIBE(GameManager, t) {
    using G = GameManager;
    t.field("tutorials", &G::tutorials)
        .field("LevelFailPanel", &G::LevelFailPanel)
        .field("LevelCompletePanel", &G::LevelCompletePanel)
        .field("PausePanel", &G::PausePanel)
        .field("loading", &G::loading)
        .field("skipPanel", &G::skipPanel)
        .field("Fade", &G::Fade)
        .field("FadeOut", &G::FadeOut)
        .field("ObjectivePanel", &G::ObjectivePanel)
        .field("Boy", &G::Boy)
        .field("CamPosition", &G::CamPosition)
        .field("player", &G::player)
        .field("TaskPanel", &G::TaskPanel)
        .field("PlayerPositions", &G::PlayerPositions)
        .field("questout", &G::questout)
        .field("CamIndex", &G::CamIndex)
        .field("currentLevel", &G::currentLevel)
        .field("LevelTasks", &G::LevelTasks)
        .field("GlassBreakCount", &G::GlassBreakCount)
        .field("SkipButton", &G::SkipButton)
        .field("jumpButton", &G::jumpButton)
        .field("ActionButton", &G::ActionButton)
        .field("ActionButton1", &G::ActionButton1)
        .field("PlayerFill", &G::PlayerFill)
        .field("LoadingBar", &G::LoadingBar)
        .field("GamePlayEarnings", &G::GamePlayEarnings)
        .field("Earnings", &G::Earnings)
        .field("LevelTaskText", &G::LevelTaskText)
        .field("questanim", &G::questanim)
        .staticProperty<eng::Ref<G>>("Instance", [] { return eng::Ref<G>(G::Instance()); })
        // level flow
        .op("LevelTask", &G::LevelTask)
        .op("HideLevelTask", &G::HideLevelTask)
        .op("Pause", &G::Pause)
        .op("Resume", &G::Resume)
        .op("Restart", &G::Restart)
        .op("Menu", &G::Menu)
        .op("SkipOpen", &G::SkipOpen)
        .op("SkipClose", &G::SkipClose)
        .op("LevelSkip", &G::LevelSkip)
        .op("GameOver", &G::GameOver)
        .op("ActivityCompleted", &G::ActivityCompleted)
        .op("TwoXEarning", &G::TwoXEarning)
        .op("Next", &G::Next)
        .op("Init", &G::Init)
        .op("PlayerPositionAndRotation", &G::PlayerPositionAndRotation)
        .op("PlayerRigidBody", &G::PlayerRigidBody)
        .op("loadScene", &G::loadScene)
        .op("showWinPanel", &G::showWinPanel)
        // player action buttons
        .op("TutorialsOff", &G::TutorialsOff)
        .op("HelpBtnFun", &G::HelpBtnFun)
        .op("DogRun", &G::DogRun)
        .op("DogJump", &G::DogJump)
        .op("BoyRun", &G::BoyRun)
        .op("BoyJumped", &G::BoyJumped)
        .op("Attack", &G::Attack)
        .op("AttackAnimFalse", &G::AttackAnimFalse)
        .op("PlayerChange", &G::PlayerChange)
        .op("playerActive", &G::playerActive)
        .op("Animationtrue", &G::Animationtrue)
        .op("Animationfalse", &G::Animationfalse)
        .op("QuestBtn", &G::QuestBtn)
        .op("infoshow", &G::infoshow)
        .op("infoclose", &G::infoclose)
        .op("FadeIn", &G::FadeIn)
        .op("Fadein", &G::Fadein)
        .op("Fadeout", &G::Fadeout)
        .op("PlayerControlOff", &G::PlayerControlOff)
        .op("PlayerControlON", &G::PlayerControlON);
}
