// Cutscene playing: the numbering, the clamp, scene faults that stop a play, skip handlers that
// outlive their owner, and when a cutscene object counts as switched off.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/ui/Button.h"
#include "story/Cutscene.h"
#include "story/TimelineController.h"
#include "story/TimelineEvents.h"
#include "story/TimelineManager.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::json;

// The index is the cutscene's number. DogFoodTimeLine at 3 shifts what follows: Level3 is entry 2,
// while Level4 is entry 4.
constexpr const char* kNames[] = {"Level1StartingTimeLine", "Level2StartingTimeLine", "Level3StartingTimeLine",
                                  "DogFoodTimeLine",        "Level4StartingTimeLine", "Level5StartingTimeLine",
                                  "Level6StartingTimeLine", "Level7StartingTimeLine", "Level8StartingTimeLine",
                                  "Level9StartingTimeLine", "Level10StartingTimeLine"};

std::shared_ptr<eng::TimelineAsset> timeline(std::string name, double duration) {
    auto t = std::make_shared<eng::TimelineAsset>();
    t->name = std::move(name);
    t->duration = duration;
    return t;
}

// A manager with the eleven cutscenes (durations 1..11 s) on one player, and a skip button.
class Cutscenes : public puppy_test::EngineTest {
protected:
    Cutscenes() {
        director = engine.createObject("Director")->addComponent<eng::TimelinePlayer>();
        skip = engine.createObject("Skip")->addComponent<eng::Button>();
        manager = engine.createObject("Cutscenes")->addComponent<TimelineManager>();
        manager->timelinePlayer = director;
        manager->SkipButton = skip;
        // Entry i lasts 1 + i seconds, so DogFoodTimeLine, entry 3, lasts 4 s.
        for (int i = 0; i < 11; ++i) manager->Custscens.push_back(timeline(kNames[i], 1.0 + i));
    }

    // Gives an empty string for a stopped player as well as for one without an asset, so comparing
    // with a name checks both the asset and that it runs.
    std::string playing(const eng::TimelinePlayer* p) const { return p->asset && p->playing ? p->asset->name : ""; }
    // Runs `fn` as an event list would: a fault is logged, not thrown.
    template <class F>
    void fromScene(F&& fn) {
        eng::guarded(manager, "scene call", fn);
    }

    eng::TimelinePlayer* director;
    eng::Button* skip;
    TimelineManager* manager;
};

// Scene files and event lists name cutscenes; the name must land on the list entry of its value.
TEST_F(Cutscenes, EveryCutsceneNamePlaysTheListEntryOfItsValue) {
    // The controller gets neither a player nor a timeline of its own, so Play has to go through
    // the manager to reach `director`.
    auto* controller = engine.createObject("Level")->addComponent<TimelineController>();
    const eng::FieldInfo* field = TimelineController::typeInfo().field("Cutscene");
    ASSERT_NE(field, nullptr);
    for (int value = 0; value < 11; ++value) {
        SCOPED_TRACE(kNames[value]);
        // Set by name through the type description, as scene data would be. The checks after it
        // pin the number the name turns into and the name it is written back as.
        field->set(*controller, json(kNames[value]), eng::sceneResolver());
        EXPECT_EQ(static_cast<int>(controller->Cutscene), value);
        EXPECT_EQ(field->get(*controller), json(kNames[value]));
        controller->Play();
        EXPECT_EQ(playing(director), kNames[value]);
    }
}

TEST_F(Cutscenes, NumbersPastTheListPlayTheLastCutsceneInBothOverloads) {
    struct Case {
        int number;
        const char* plays;
    };
    // The list has entries 0 to 10, so 11 and 25 are both held to 10, while 10, 3 and 0 play their
    // own entry.
    const Case cases[] = {{10, "Level10StartingTimeLine"},
                          {3, "DogFoodTimeLine"},
                          {11, "Level10StartingTimeLine"},
                          {25, "Level10StartingTimeLine"},
                          {0, "Level1StartingTimeLine"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        manager->PlayFromTimelines(c.number);
        EXPECT_EQ(playing(director), c.plays);
        // The cast does not hold the number to the list, so the enum overload has to do that for
        // 11 and 25 itself.
        manager->PlayFromTimelines(static_cast<Cutscene>(c.number));
        EXPECT_EQ(playing(director), c.plays);
    }
    // Entries 0 to 3 remain, so number 10 is now held to 3. The limit comes from the list's
    // current size, not from the last enum value.
    manager->Custscens.resize(4);
    manager->PlayFromTimelines(Cutscene::Level10StartingTimeLine);
    EXPECT_EQ(playing(director), "DogFoodTimeLine") << "held to a shorter list too";
}

// ---------------------------------------------------------------- scene faults

// Whatever stops a play before its last step leaves the skip button as it was: the handler
// wired earlier is still the one that runs.
struct PlayFault {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; what they change comes
    // in through the manager.
    void (*breakScene)(TimelineManager&);
    int number;
    // Text that must occur in the single log line of the failed play.
    const char* logged;
    bool plays;  // the cutscene still starts (the fault comes after it)
};
// googletest finds this by argument lookup and prints the case by name; without it a failure would
// show the struct's raw bytes.
void PrintTo(const PlayFault& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class PlayFaults : public Cutscenes, public ::testing::WithParamInterface<PlayFault> {};

TEST_P(PlayFaults, APlayStopsAtTheStepThatNeedsTheMissingPiece) {
    const PlayFault& c = GetParam();
    int oldHandlerRuns = 0;
    // Wired before the scene is broken, straight on the button, so it stands for a handler left by
    // an earlier play.
    skip->addListener([&] { ++oldHandlerRuns; });
    c.breakScene(*manager);
    fromScene([&] { manager->PlayFromTimelines(c.number); });

    // An assertion rather than an expectation, because the next line indexes the first log entry.
    ASSERT_EQ(engine.log().lines().size(), 1u);
    EXPECT_NE(engine.log().lines()[0].text.find(c.logged), std::string::npos) << engine.log().lines()[0].text;
    // True only for the missing button: the player is started before the button is needed, so that
    // fault comes too late to stop the cutscene.
    EXPECT_EQ(director->playing, c.plays);
    // The count shows that nothing was added, and the click that the old handler is the one left.
    // In the NoSkipButton case only the manager's reference is cleared; `skip` still points at the
    // button.
    EXPECT_EQ(skip->listeners(), 1);
    skip->click();
    EXPECT_EQ(oldHandlerRuns, 1);
}

// Numbers too high are held to the last entry, but a negative one is a fault and is not raised to
// 0. With an empty list there is no last entry, and the message gives the number as asked for: 7,
// not a clamped one.
INSTANTIATE_TEST_SUITE_P(
    Scene, PlayFaults,
    ::testing::Values(
        PlayFault{"NegativeNumber", [](TimelineManager&) {}, -1, "no cutscene -1 in Custscens, which has 11", false},
        PlayFault{"EmptyList", [](TimelineManager& m) { m.Custscens.clear(); }, 0,
                  "no cutscene 0 in Custscens, which has 0", false},
        PlayFault{"EmptyListAndANumberPastIt", [](TimelineManager& m) { m.Custscens.clear(); }, 7,
                  "no cutscene 7 in Custscens, which has 0", false},
        PlayFault{"UnsetListEntry", [](TimelineManager& m) { m.Custscens[2] = nullptr; }, 2, "missing Custscens[2]",
                  false},
        PlayFault{"NoPlayer", [](TimelineManager& m) { m.timelinePlayer = nullptr; }, 1, "missing TimelinePlayer",
                  false},
        PlayFault{"NoSkipButton", [](TimelineManager& m) { m.SkipButton = nullptr; }, 1, "missing Button", true}),
    [](const auto& p) { return std::string(p.param.name); });

// The button can outlive whoever wired it (a controller placed for one level, a manager
// replaced): a click then logs the missing owner instead of calling into a freed component.
TEST_F(Cutscenes, ASkipHandlerWhoseOwnerIsGoneLogsTheFaultAndTheOtherHandlersRun) {
    struct Owner {
        const char* name;
        bool manager;
    };
    // Both kinds of owner wire the same button in turn, the manager by playing entry 4 and the
    // controller by playing its own timeline.
    for (Owner o : {Owner{"manager", true}, Owner{"controller", false}}) {
        SCOPED_TRACE(o.name);
        // Cleared each round, so the line logged for the manager cannot satisfy the check for the
        // controller.
        engine.log().clear();
        eng::GameObject* holder = engine.createObject(o.name);
        if (o.manager) {
            auto* m = holder->addComponent<TimelineManager>();
            m->timelinePlayer = director;
            m->SkipButton = skip;
            m->Custscens = manager->Custscens;
            m->PlayFromTimelines(4);
        } else {
            auto* c = holder->addComponent<TimelineController>();
            c->OverideThisTimeline = timeline("Own", 5);
            c->SkipButton = skip;
            c->PlayThisTimeline(director);
        }
        engine.destroy(holder);
        // Finishes the destruction, so the owner is really gone when the button is clicked.
        engine.flushEndOfFrame();
        int laterRuns = 0;
        // Added after the play, so it comes behind the handler whose owner is gone and runs only
        // if that fault does not end the click.
        skip->addListener([&] { ++laterRuns; });
        const double before = director->time;
        skip->click();
        EXPECT_EQ(laterRuns, 1) << "the handlers after it still run";
        // A working skip would have moved the time close to the end, so an unchanged time shows
        // that the orphaned handler did not touch the player.
        EXPECT_EQ(director->time, before);
        EXPECT_TRUE(engine.log().contains("click handler: missing"));
        // The listener refers to `laterRuns`, which ends with this round, so it must not stay on
        // the button for the next one.
        skip->removeAllListeners();
    }
}

// ---------------------------------------------------------------- the controller

TEST_F(Cutscenes, AControllerRemembersOnlyThePlayerItWasLastGiven) {
    auto* second = engine.createObject("Second")->addComponent<eng::TimelinePlayer>();
    auto* controller = engine.createObject("Level")->addComponent<TimelineController>();
    controller->OverideThisTimeline = timeline("Own", 5);
    controller->SkipButton = skip;
    controller->PlayThisTimeline(director);
    controller->PlayThisTimeline(second);
    EXPECT_EQ(controller->timelinePlayer.get(), second);
    // Two plays leave one handler: the second play replaces what the first one wired.
    EXPECT_EQ(skip->listeners(), 1);
    skip->click();
    // A skip jumps to 0.2 s before the end. The comparison is exact, so the expected value widens
    // the float 0.2f too; 5.0 - 0.2 in doubles would be a slightly different number.
    EXPECT_EQ(second->time, 5.0 - double(0.2f));
    EXPECT_EQ(director->time, 0) << "the earlier player keeps its own time";
    EXPECT_EQ(playing(director), "Own");
}

// Scenes hand PlayThisTimeline an object; one that carries no player is a fault, and nothing is
// remembered or rewired for it.
TEST_F(Cutscenes, AControllerGivenNoPlayerChangesNothing) {
    auto* controller = engine.createObject("Level")->addComponent<TimelineController>();
    controller->OverideThisTimeline = timeline("Own", 5);
    controller->SkipButton = skip;
    controller->PlayThisTimeline(director);
    // An object that exists but has no TimelinePlayer, so the name resolves and the fault lies in
    // the missing component.
    engine.createObject("Bare");
    const eng::OpInfo* op = TimelineController::typeInfo().findOp("PlayThisTimeline", json("Bare"));
    ASSERT_NE(op, nullptr);
    // The null argument goes through the same operation that was looked up with "Bare", and must
    // be a fault as well.
    for (json arg : {json("Bare"), json(nullptr)}) {
        SCOPED_TRACE(arg.dump());
        engine.log().clear();
        eng::guarded(controller, "scene call", [&] { op->call(*controller, arg, eng::sceneResolver()); });
        EXPECT_EQ(engine.log().lines().size(), 1u);
        // Still the player from the successful call above, so the faulty call stopped before
        // storing anything.
        EXPECT_EQ(controller->timelinePlayer.get(), director);
        EXPECT_EQ(skip->listeners(), 1);
    }
}

TEST_F(Cutscenes, AControllerWithoutAManagerLogsIt) {
    // Takes away the manager the fixture made; the flush completes that before Play looks for one.
    engine.destroy(&manager->gameObject());
    engine.flushEndOfFrame();
    auto* controller = engine.createObject("Level")->addComponent<TimelineController>();
    eng::guarded(controller, "scene call", [&] { controller->Play(); });
    EXPECT_TRUE(engine.log().contains("missing TimelineManager.Instance"));
}

// ---------------------------------------------------------------- cutscene objects

// What counts as switching a cutscene object off: its object hidden or the component disabled.
// Going away with its object, its component or its scene is not the end of a cutscene.
struct SwitchOff {
    const char* name;
    void (*act)(eng::Engine&, TimelineEvents&);
    // Whether the action counts as the end of the cutscene, and so must run the end list and the
    // fade-out.
    bool ends;
};
void PrintTo(const SwitchOff& c, std::ostream* os) { *os << c.name; }

class CutsceneObject : public puppy_test::EngineTest {
protected:
    CutsceneObject() {
        fadeOut = engine.createObject("FadeOut");
        // Starts hidden, so finding it active later proves that the fade-out ran.
        fadeOut->setActive(false);
        engine.createObject("Game")->addComponent<GameManager>()->FadeOut = fadeOut;
        events = engine.createObject("Cut")->addComponent<TimelineEvents>();
        events->OnTimelineEnd.addHandler([this] {
            ++ends;
            // Records the state at the moment the list runs, which is how the order of the list
            // and the fade-out can be checked afterwards.
            fadeOutWhenTheListRan = fadeOut->activeSelf();
        });
        engine.log().clear();  // the controller's own creation faults in this bare scene
    }

    eng::GameObject* fadeOut;
    TimelineEvents* events;
    int ends = 0;
    // Starts as true, so the order check cannot pass unless the handler has run and seen the
    // fade-out still hidden.
    bool fadeOutWhenTheListRan = true;
};

class SwitchOffs : public CutsceneObject, public ::testing::WithParamInterface<SwitchOff> {};

TEST_P(SwitchOffs, TheEndListAndTheFadeOutRunOnlyOnASwitchOff) {
    const SwitchOff& c = GetParam();
    c.act(engine, *events);
    // Completes the pending destruction in the cases that destroy something, so an end list run at
    // that point would be counted too.
    engine.flushEndOfFrame();
    EXPECT_EQ(ends, c.ends ? 1 : 0);
    if (c.ends) {
        EXPECT_FALSE(fadeOutWhenTheListRan) << "the fade-out comes after the end list";
        EXPECT_TRUE(fadeOut->activeSelf());
    }
    EXPECT_TRUE(engine.log().lines().empty()) << engine.log().lines()[0].text;
}

// The first two actions leave the component in existence but switched off; the other three take it
// away, alone, with its object or with the whole scene.
INSTANTIATE_TEST_SUITE_P(
    Events, SwitchOffs,
    ::testing::Values(
        SwitchOff{"ObjectHidden", [](eng::Engine&, TimelineEvents& e) { e.gameObject().setActive(false); }, true},
        SwitchOff{"ComponentDisabled", [](eng::Engine&, TimelineEvents& e) { e.setEnabled(false); }, true},
        SwitchOff{"ObjectDestroyed", [](eng::Engine& g, TimelineEvents& e) { g.destroy(&e.gameObject()); }, false},
        SwitchOff{"ComponentDestroyed", [](eng::Engine& g, TimelineEvents& e) { g.destroy(&e); }, false},
        SwitchOff{"SceneReplaced", [](eng::Engine& g, TimelineEvents&) { g.replaceScene({}, {}); }, false}),
    [](const auto& p) { return std::string(p.param.name); });

// A faulty end list or a missing level controller does not keep the other from running.
TEST_F(CutsceneObject, AFaultInTheEndListStillFadesOutAndAMissingControllerIsLogged) {
    // A SetActive call without a target object, which faults when the list runs.
    events->OnTimelineEnd.calls.push_back({eng::Ref<eng::GameObject>(), "GameObject", "SetActive", json(true)});
    // No frame runs before the checks, so the list and the fade-out have to happen within
    // setActive itself.
    events->gameObject().setActive(false);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(fadeOut->activeSelf());
    // The one line is the fault of the call without a target; the fade-out after it adds none.
    EXPECT_EQ(engine.log().lines().size(), 1u);

    engine.destroy(GameManager::Instance());
    engine.flushEndOfFrame();
    engine.log().clear();
    // Shown again first, because only a change from active to hidden counts as a new switch-off;
    // `ends` then goes from 1 to 2.
    events->gameObject().setActive(true);
    events->gameObject().setActive(false);
    EXPECT_EQ(ends, 2);
    // The call without a target is still in the list and can log as well, so the log is searched
    // here instead of counted.
    EXPECT_TRUE(engine.log().contains("missing GameManager.Instance"));
}

}  // namespace
