/*
 * Checks how a cutscene switch behaves when part of its scene is missing, and which manager object
 * counts as the current instance. A fixture builds a small scene with a stored character, and each
 * switch test breaks one piece of it before calling isTimeLine. The steps that did or did not
 * happen are then read from alphas, active flags and the log, which shows how far the switch got.
 * The last two tests create and destroy managers in turn, because the two manager types follow
 * opposite rules for replacing a living instance.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "progress/PlayerPrefsManager.h"
#include "story/DialogueManager.h"
#include "story/TimelineManager.h"
#include "tests/unit/support/Fixture.h"

namespace {

// The parts of a gameplay scene the cutscene switch touches: a camera, two interface groups,
// two dogs in GameManager.player (the stored dog is 1), one object in each list.
class StoryStage : public puppy_test::EngineTest {
protected:
    // The stored character is an index into player, so 1 makes dog1 the current dog and leaves
    // dog0 as the bystander. The manager's references are filled in after addComponent, so a test
    // can still replace any of them before it calls the switch.
    StoryStage() {
        PlayerPrefsManager::setCharacterPref(1);
        auto* dogs = engine.createObject("Dogs");
        dog0 = engine.createObject("Dog0", dogs);
        dog1 = engine.createObject("Dog1", dogs);
        camera = engine.createObject("CutsceneCamera")->addComponent<eng::Camera>();
        hud = engine.createObject("Hud")->addComponent<eng::CanvasGroup>();
        stick = engine.createObject("Stick")->addComponent<eng::CanvasGroup>();
        shown = engine.createObject("Curtain");
        hidden = engine.createObject("Tutorial");
        auto* game = engine.createObject("Game");
        game->addComponent<GameManager>()->player = {dog0, dog1};
        manager = game->addComponent<TimelineManager>();
        manager->CutsceneCamera = camera;
        manager->Fade = {hud, stick};
        manager->CutscenesShowObject = {shown};
        manager->CutscenesHideObjects = {hidden};
    }

    // Counts only Error lines that name isTimeLine, so a result of 1 rules out both a silent stop
    // and a second report of the same fault further up.
    int faultLines() {
        const auto& lines = engine.log().lines();
        return int(std::count_if(lines.begin(), lines.end(), [](const eng::LogLine& l) {
            return l.level == eng::LogLevel::Error && l.text.find("isTimeLine") != std::string::npos;
        }));
    }

    eng::GameObject *dog0, *dog1, *shown, *hidden;
    eng::Camera* camera;
    eng::CanvasGroup *hud, *stick;
    TimelineManager* manager;
};

// A fault in the switch is told once, by the manager, and does not reach the caller: the level
// start that calls Init goes on to show the level.
TEST_F(StoryStage, AStoppedSwitchIsLoggedOnceAndDoesNotFailItsCaller) {
    // The null sits between two live groups to show where the switch stops: hud before it is
    // already at alpha 0, stick after it keeps alpha 1, and the dog step that follows the
    // interface is never reached.
    manager->Fade = {hud, nullptr, stick};
    // guarded reports whether its body ran to the end, so true here means the fault was handled
    // inside isTimeLine and never reached the lambda.
    bool callerRan = eng::guarded(manager, "caller", [&] { manager->isTimeLine(true); });
    EXPECT_TRUE(callerRan);
    EXPECT_EQ(faultLines(), 1);
    EXPECT_EQ(hud->alpha, 0);
    EXPECT_EQ(stick->alpha, 1);
    EXPECT_TRUE(dog1->activeSelf());
}

// One way of having no current dog: the index to store, whether a GameManager remains, and a
// fragment of the message expected in the log.
struct PlayerFault {
    const char* name;
    int characterPref;
    bool withGameManager;
    const char* logged;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const PlayerFault& c, std::ostream* os) { *os << c.name; }

class CurrentPlayerFaults : public StoryStage, public ::testing::WithParamInterface<PlayerFault> {};

TEST_P(CurrentPlayerFaults, WithNoCurrentPlayerTheSwitchStopsAfterTheInterface) {
    const PlayerFault& c = GetParam();
    // Replaces the 1 that the fixture constructor stored; it must happen before isTimeLine, which
    // is called later in this body.
    PlayerPrefsManager::setCharacterPref(c.characterPref);
    if (!c.withGameManager) {
        engine.destroy(GameManager::Instance());
        // No frame runs in this test, so pending end-of-frame work is flushed by hand before the
        // switch is tried.
        engine.flushEndOfFrame();
    }
    manager->isTimeLine(true);
    EXPECT_TRUE(engine.log().contains(c.logged));
    EXPECT_EQ(faultLines(), 1);
    EXPECT_TRUE(camera->gameObject().activeSelf()) << "steps taken stand";
    EXPECT_EQ(stick->alpha, 0);
    EXPECT_TRUE(dog0->activeSelf());
    EXPECT_TRUE(dog1->activeSelf());
    EXPECT_TRUE(hidden->activeSelf()) << "later steps do not run";
    EXPECT_TRUE(shown->activeSelf());
}

// The player array has two entries, so 2 is the first index past its end and -1 lies just below
// its start. The first case keeps the valid index 1, which leaves the absent GameManager as the
// only possible cause.
INSTANTIATE_TEST_SUITE_P(Player, CurrentPlayerFaults,
                         ::testing::Values(PlayerFault{"NoGameManager", 1, false, "missing GameManager.Instance"},
                                           PlayerFault{"StoredDogBeyondTheArray", 2, true, "player has no entry 2"},
                                           PlayerFault{"NegativeStoredDog", -1, true, "player has no entry -1"}),
                         [](const auto& p) { return std::string(p.param.name); });

// Here the index 1 is in range, but the object it leads to has been destroyed. The call passes
// false, so the way out of a cutscene is covered as well.
TEST_F(StoryStage, ADestroyedPlayerEntryIsMissingToo) {
    engine.destroy(dog1);
    manager->isTimeLine(false);
    EXPECT_EQ(faultLines(), 1);
    EXPECT_TRUE(shown->activeSelf()) << "the switch stopped before the lists";
}

// ---------------------------------------------------------------- the instances

TEST_F(StoryStage, AManagerCreatedWhileTheFirstLivesIsNotTakenButOneCreatedAfterItIs) {
    ASSERT_EQ(TimelineManager::Instance(), manager);
    engine.createObject("Second")->addComponent<TimelineManager>();
    EXPECT_EQ(TimelineManager::Instance(), manager);
    // The object named Second is still alive at this point, so the null below shows that the slot
    // is only emptied, and that it is filled when a manager is created while it is empty.
    engine.destroy(&manager->gameObject());
    EXPECT_EQ(TimelineManager::Instance(), nullptr) << "the live one created earlier is not promoted";
    auto* third = engine.createObject("Third")->addComponent<TimelineManager>();
    EXPECT_EQ(TimelineManager::Instance(), third);
}

// The reverse of the TimelineManager rule: a later DialogueManager takes the slot even while the
// earlier one lives.
TEST_F(StoryStage, TheNewestDialogueManagerIsTheInstance) {
    auto* a = engine.createObject("A")->addComponent<DialogueManager>();
    EXPECT_EQ(DialogueManager::instance(), a);
    auto* b = engine.createObject("B")->addComponent<DialogueManager>();
    EXPECT_EQ(DialogueManager::instance(), b);
    engine.destroy(b);
    EXPECT_EQ(DialogueManager::instance(), nullptr) << "never handed back to an older one";
}

}  // namespace
