#pragma once
// The gameplay scene's controller: starts the stored level, runs its panels (task, pause, skip,
// fail, win), pays the double-earnings bonus, leaves the scene behind a loading bar, and carries
// the operations the on-screen controls use to drive the current player and the boy.
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/time/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "story/StoryHost.h"

class GameManager : public eng::Component, public StoryHost {
    ENG_COMPONENT(GameManager)

    // The newest GameManager created; nullptr once it is gone.
    static GameManager* Instance();

    eng::Ref<eng::Node> tutorials;
    eng::Ref<eng::GameObject> LevelFailPanel;
    eng::Ref<eng::GameObject> LevelCompletePanel;
    eng::Ref<eng::GameObject> PausePanel;
    eng::Ref<eng::GameObject> loading;
    eng::Ref<eng::GameObject> skipPanel;
    eng::Ref<eng::GameObject> Fade;
    eng::Ref<eng::GameObject> FadeOut;
    eng::Ref<eng::GameObject> ObjectivePanel;
    eng::Ref<eng::GameObject> Boy;
    std::vector<eng::Ref<eng::GameObject>> CamPosition;
    // One per dog index; the current player is player[CharacterPref], looked up at each use.
    std::vector<eng::Ref<eng::GameObject>> player;
    eng::Ref<eng::GameObject> TaskPanel;
    // Start point of each activity, by activity index.
    std::vector<eng::Ref<eng::Node>> PlayerPositions;
    bool questout = false;
    int CamIndex = 0;
    int currentLevel = 0;
    // Task text of each activity, by activity index.
    std::vector<std::string> LevelTasks;
    int GlassBreakCount = 0;
    eng::Ref<eng::Button> SkipButton;
    eng::Ref<eng::Button> jumpButton;
    eng::Ref<eng::Button> ActionButton;
    eng::Ref<eng::Button> ActionButton1;
    eng::Ref<eng::Image> PlayerFill;
    eng::Ref<eng::Slider> LoadingBar;
    // Optional: written by TwoXEarning only when the scene sets it.
    eng::Ref<eng::Text> GamePlayEarnings;
    eng::Ref<eng::RichText> Earnings;
    eng::Ref<eng::RichText> LevelTaskText;
    eng::Ref<eng::Animator> questanim;

    // player[CharacterPref]; a Fault naming the index when the scene has no such player.
    eng::GameObject& currentPlayer() const override;

    // ---- level flow
    void LevelTask();
    void HideLevelTask();
    void Pause();
    void Resume();
    void Restart();
    void Menu();
    void SkipOpen();
    void SkipClose();
    void LevelSkip();
    void GameOver();
    void ActivityCompleted(float time);
    void TwoXEarning();
    void Next();

    void Init();
    void PlayerPositionAndRotation(eng::Node* DummyPosition);
    void PlayerRigidBody();
    eng::Routine loadScene(std::string sceneName);
    eng::Routine showWinPanel(float time);

    // ---- player action buttons
    void TutorialsOff();
    void HelpBtnFun();
    void DogRun(bool runstate);
    void DogJump();
    void BoyRun(bool runstate);
    void BoyJumped();
    void Attack();
    void AttackAnimFalse();
    void PlayerChange(eng::GameObject* NewPlayer);
    void playerActive(bool status);
    void Animationtrue(std::string anim);
    void Animationfalse(std::string anim);
    void QuestBtn();
    void infoshow();
    void infoclose();
    void FadeIn();
    eng::Routine Fadein();
    void Fadeout() override;
    void PlayerControlOff(eng::GameObject* Camera);
    void PlayerControlON(eng::GameObject* Camera);

    void onCreate();
    void onStart();

private:
    // The interface's character controls (what cutscenes hide); a Fault when the scene has none.
    eng::GameObject& playerControls() const;
    eng::GameObject* playerControlsIfAny() const;
    // True while a scene load is on its way, said in the log once: a second press of a way out
    // would move the progress on again and start a second load.
    bool sceneLoadUnderWay(const std::string& operation);
    bool toldLoadUnderWay_ = false;
    // How the level ended, by the panel that showed first; the other one then never shows.
    enum class Outcome { None, Lost, Won };
    Outcome outcome_ = Outcome::None;
};
