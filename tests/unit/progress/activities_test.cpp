/*
 * Tests how activities are shown, started, completed and failed, and what that leaves in the
 * preference store. The fixture builds a scene in which each activity's event lists add to
 * counters, and init() then lets the manager show the activity whose index is stored under
 * "Activity". Tests put stored values in place before that step, advance 0.02 s frames to let
 * delays run out, and compare the counters, the visible children, the log and the store.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeInfo.h"
#include "platform/store/PrefStore.h"
#include "progress/Activity.h"
#include "progress/ActivityManager.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/SaveManager.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::json;

// A gameplay scene reduced to the sequencer: "Game" with the save and activity managers, and
// "Activities" with one child per activity, each counting how often its lists fire.
class Sequencer : public puppy_test::EngineTest {
protected:
    // Builds everything detached and hands it to the engine last, so that delays, handlers and the
    // manager's root are already in place when the scene goes live.
    void load(int count, float initDelay = 0, bool withSaveManager = true) {
        auto* game = engine.createDetached("Game");
        if (withSaveManager) save = game->addComponent<SaveManager>();
        manager = game->addComponent<ActivityManager>();
        root = engine.createDetached("Activities");
        inits.assign(size_t(count), 0);
        completes.assign(size_t(count), 0);
        fails.assign(size_t(count), 0);
        for (int i = 0; i < count; ++i) {
            auto* o = engine.createDetached("Activity" + std::to_string(i), root);
            auto* a = o->addComponent<Activity>();
            a->OnInitDelayTimer = initDelay;
            // The index is captured by value so each handler keeps its own slot; the counters
            // belong to the fixture.
            a->OnInit.addHandler([this, i] { ++inits[size_t(i)]; });
            a->OnComplete.addHandler([this, i] { ++completes[size_t(i)]; });
            a->OnFailed.addHandler([this, i] { ++fails[size_t(i)]; });
            activities.push_back(a);
        }
        manager->Activities = root;
        engine.replaceScene({game, root}, {});
    }
    std::vector<int> shown() const {
        std::vector<int> out;
        // Positions are child positions under the root, the same numbering as the stored index.
        for (size_t i = 0; i < root->children().size(); ++i)
            if (root->children()[i]->activeSelf()) out.push_back(int(i));
        return out;
    }
    // Init as GameManager calls it, behind the engine's fault boundary.
    bool init() {
        // False means that Init threw and the fault was caught and logged.
        return eng::guarded(manager, "before first frame", [&] { manager->Init(); });
    }

    SaveManager* save = nullptr;
    ActivityManager* manager = nullptr;
    eng::GameObject* root = nullptr;
    std::vector<Activity*> activities;
    std::vector<int> inits, completes, fails;
};

TEST_F(Sequencer, EveryActivityHidesItselfAtLoadAndFiresNothingUntilShown) {
    load(10);
    EXPECT_EQ(shown(), std::vector<int>{});
    frames(5);
    EXPECT_EQ(inits, std::vector<int>(10, 0));
    EXPECT_EQ(ActivityManager::Instance(), manager);
    EXPECT_EQ(engine.store().entries(), json::object());
}

struct ShowCase {
    std::string name;
    int children;
    // Empty means the key is never written, which is different from a stored zero.
    std::optional<int> stored;
    int expectedShown;
};

class SequencerShows : public Sequencer, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(SequencerShows, OnlyTheStoredActivityByChildPosition) {
    const ShowCase& c = GetParam();
    if (c.stored) engine.store().setInt("Activity", *c.stored);
    load(c.children);
    // Starts from a stopped clock so that the scale of 1 checked below can only come from Init.
    engine.setTimeScale(0);
    ASSERT_TRUE(init());

    EXPECT_EQ(shown(), std::vector<int>{c.expectedShown});
    EXPECT_EQ(engine.timeScale(), 1);
    ASSERT_EQ(manager->Activity.size(), size_t(c.children));
    for (int i = 0; i < c.children; ++i) EXPECT_EQ(manager->Activity[size_t(i)].get(), root->children()[size_t(i)]);
    EXPECT_EQ(manager->saveManager.get(), save);
    EXPECT_EQ(engine.store().hasKey("Activity"), c.stored.has_value()) << "showing writes nothing";
}

// A missing key shows child 0. The case with eleven children shows that the limit follows the
// child count and is not fixed at ten.
INSTANTIATE_TEST_SUITE_P(Indices, SequencerShows,
                         ::testing::Values(ShowCase{"TenChildrenIndex4", 10, 4, 4}, ShowCase{"NeverWritten", 10, {}, 0},
                                           ShowCase{"LastOfTen", 10, 9, 9}, ShowCase{"EleventhChild", 11, 10, 10}),
                         [](const auto& param) { return param.param.name; });

TEST_F(Sequencer, ArrayIsRebuiltWhateverTheSceneStoredThere) {
    load(3);
    // Five entries, one null and the rest wrong, against three real children: both the size and
    // the contents must be replaced.
    manager->Activity = {root, nullptr, root, root, root};
    ASSERT_TRUE(init());
    ASSERT_EQ(manager->Activity.size(), 3u);
    EXPECT_EQ(manager->Activity[1].get(), root->children()[1]);
}

TEST_F(Sequencer, OnInitFiresItsDelayAfterTheActivityIsShown) {
    engine.store().setInt("Activity", 4);
    load(10, 0.5f);
    ASSERT_TRUE(init());
    // 24 frames of 0.02 s make 0.48 s, just short of the delay; the next frame reaches 0.5 s.
    frames(24);
    EXPECT_EQ(inits[4], 0) << "0.48 s after showing";
    frames(1);
    EXPECT_EQ(inits[4], 1) << "0.5 s after showing";
    frames(50);
    inits[4] = 0;
    EXPECT_EQ(inits, std::vector<int>(10, 0)) << "once, and only activity 4";
}

TEST_F(Sequencer, OnInitWithoutDelayFiresOnTheNextFrameNotDuringShowing) {
    load(2);
    ASSERT_TRUE(init());
    // No frame has run yet, so even a zero delay must not fire inside Init.
    EXPECT_EQ(inits[0], 0);
    frames(1);
    EXPECT_EQ(inits[0], 1);
}

TEST_F(Sequencer, OnInitWaitsWhileTimeStandsStill) {
    load(1, 0.1f);
    ASSERT_TRUE(init());
    engine.setTimeScale(0);
    // These 100 frames add no scaled time, so the 0.1 s wait still needs its full five frames
    // afterwards.
    frames(100);
    EXPECT_EQ(inits[0], 0);
    engine.setTimeScale(1);
    frames(5);
    EXPECT_EQ(inits[0], 1);
}

class OutOfRange : public Sequencer, public ::testing::WithParamInterface<int> {};

TEST_P(OutOfRange, ShowsNothingLogsAndWritesNothing) {
    engine.store().setInt("Activity", GetParam());
    load(10);
    activities[2]->gameObject().setActive(true);  // shown before: must be hidden as well
    const json before = engine.store().entries();
    engine.log().clear();

    // The result is not checked: what matters is the log line, the hidden children and the
    // untouched store.
    init();
    EXPECT_EQ(shown(), std::vector<int>{});
    EXPECT_TRUE(engine.log().contains("stored activity " + std::to_string(GetParam())));
    frames(20);
    EXPECT_EQ(engine.store().entries(), before);
    inits[2] = 0;
    EXPECT_EQ(inits, std::vector<int>(10, 0));
}

// Ten children have indices 0 to 9, so 10 is the first one past the end, and -1 covers the lower
// side.
INSTANTIATE_TEST_SUITE_P(Indices, OutOfRange, ::testing::Values(10, 12, -1));

TEST_F(Sequencer, NexActivityUnlockChangesOnlyTheStoredIndex) {
    engine.store().setInt("Activity", 2);
    load(10);
    ASSERT_TRUE(init());
    frames(2);
    manager->NexActivityUnlock();
    manager->NexActivityUnlock();
    // Two unlocks move the stored index from 2 to 3 to 4, while the visible activity stays at 2.
    EXPECT_EQ(engine.store().getInt("Activity"), 4);
    frames(2);
    EXPECT_EQ(shown(), std::vector<int>{2});
    EXPECT_EQ(inits[2], 1) << "the running activity is not restarted";
    EXPECT_EQ(inits[4], 0);

    manager->NexActivityUnlock(7);
    EXPECT_EQ(engine.store().getInt("Activity"), 7);
    EXPECT_EQ(shown(), std::vector<int>{2});

    // An explicit NextActivity makes it take effect at once.
    manager->NextActivity();
    EXPECT_EQ(shown(), std::vector<int>{7});
}

TEST_F(Sequencer, NexActivityUnlockReachedByNameFromAnEventList) {
    load(1);
    ASSERT_TRUE(init());
    EXPECT_TRUE(eng::callOperation(*manager, "NexActivityUnlock", nullptr));
    // A missing key counts as 0, so one unlock stores 1, although the scene has only child 0:
    // unlocking does not check the child count.
    EXPECT_EQ(engine.store().getInt("Activity"), 1);
    EXPECT_TRUE(eng::callOperation(*manager, "NexActivityUnlock", 7));
    EXPECT_EQ(engine.store().getInt("Activity"), 7);
}

TEST_F(Sequencer, WithoutActivitiesRootInitStopsAfterSettingTheTimeScale) {
    load(2);
    manager->Activities = nullptr;
    engine.setTimeScale(0);
    engine.log().clear();
    EXPECT_FALSE(init());
    EXPECT_TRUE(engine.log().contains("missing scene object"));
    // Init fails, yet the clock runs again, so the time scale must be set before the root is
    // looked at.
    EXPECT_EQ(engine.timeScale(), 1);
    frames(3);
    EXPECT_EQ(shown(), std::vector<int>{});
}

TEST_F(Sequencer, WithoutSaveManagerInitHidesAllAndStops) {
    load(3, 0, false);
    // The hiding comes before the save manager is needed, so the failure leaves no activity
    // visible.
    EXPECT_FALSE(init());
    EXPECT_TRUE(engine.log().contains("missing SaveManager"));
    EXPECT_EQ(shown(), std::vector<int>{});
}

TEST_F(Sequencer, FirstActivityManagerStaysRegistered) {
    load(1);
    auto* second = engine.createObject("Second")->addComponent<ActivityManager>();
    EXPECT_EQ(ActivityManager::Instance(), manager);
    // Read through the type table, the instance appears as its object's name, which tells the
    // first manager from "Second".
    EXPECT_EQ(ActivityManager::typeInfo().findStatic("Instance")->get(), "Game");
    EXPECT_FALSE(second->destroyed());
    engine.replaceScene({}, {});
    // Replacing the scene must also clear the static pointer, or it would outlive the manager.
    EXPECT_EQ(ActivityManager::Instance(), nullptr);
}

// ---------------------------------------------------------------- one activity

TEST_F(Sequencer, EachShowingStartsTheRoutineAndHidingCancelsIt) {
    load(1, 1.0f);
    auto& o = activities[0]->gameObject();
    o.setActive(true);
    frames(25);
    o.setActive(false);  // half way: this wait never ends
    frames(100);
    EXPECT_EQ(inits[0], 0);
    o.setActive(true);
    // The full 50 frames are needed again: the 25 that ran before hiding do not count towards the
    // new wait.
    frames(50);
    EXPECT_EQ(inits[0], 1);
}

TEST_F(Sequencer, OnActivityInitRunsBesideAWaitingStart) {
    load(1, 1.0f);
    activities[0]->gameObject().setActive(true);
    frames(25);
    // Starts a second wait at frame 25. The first ends at frame 50 and the second at 75, so the
    // counter reaches 1 and then 2.
    activities[0]->OnActivityInit();
    frames(25);
    EXPECT_EQ(inits[0], 1);
    frames(25);
    EXPECT_EQ(inits[0], 2);
}

TEST_F(Sequencer, HiddenActivityRefusesItsRoutines) {
    load(1);
    engine.log().clear();
    activities[0]->OnActivityInit();
    // An explicit delay, even of zero, goes through a routine and is refused while hidden; a call
    // without an argument pays directly, as later tests show.
    activities[0]->ActivityComplete(0.0f);
    EXPECT_TRUE(engine.log().contains("refused"));
    frames(10);
    EXPECT_EQ(inits[0], 0);
    EXPECT_EQ(completes[0], 0);
    EXPECT_EQ(engine.store().entries(), json::object());
}

TEST_F(Sequencer, DelayedCompletionPaysLaterAndStandsStillAtTimeScaleZero) {
    load(1);
    // Shows activity 0, without which the delayed completion would be refused.
    ASSERT_TRUE(init());
    ASSERT_TRUE(eng::callOperation(*activities[0], "ActivityComplete", 2.5));
    frames(100);
    EXPECT_FALSE(engine.store().hasKey("Cash")) << "2.0 s";
    engine.setTimeScale(0);
    frames(500);
    EXPECT_EQ(completes[0], 0);
    engine.setTimeScale(1);
    // 100 frames before the stop and 24 after it make 2.48 s; the 125th reaches 2.5 s.
    frames(24);
    EXPECT_EQ(completes[0], 0) << "2.48 s of scaled time";
    frames(1);
    EXPECT_EQ(completes[0], 1);
    // With no cash stored, the payment of 1000 is added to 16777215, not to zero.
    EXPECT_EQ(engine.store().getInt("Cash"), 16777215 + 1000);
}

TEST_F(Sequencer, HidingDropsAPendingCompletion) {
    load(1);
    ASSERT_TRUE(init());
    activities[0]->ActivityComplete(1.0f);
    frames(10);
    // The pending wait is lost with the activity's visibility, so neither the payment nor the
    // event list happens.
    activities[0]->gameObject().setActive(false);
    frames(100);
    EXPECT_EQ(completes[0], 0);
    EXPECT_FALSE(engine.store().hasKey("Cash"));
}

TEST_F(Sequencer, EveryCompletionPaysBeforeItsListFires) {
    load(1);
    engine.store().setInt("Cash", 500);
    std::vector<int> cashSeen;
    // The cash is read inside the handler, proving that the payment is stored before the list
    // fires: 500 becomes 1500, then 2500. Capturing the local vector by reference works because
    // both completions run within this test.
    activities[0]->OnComplete.addHandler([&] { cashSeen.push_back(PlayerPrefsManager::CashPref()); });
    ASSERT_TRUE(eng::callOperation(*activities[0], "ActivityComplete", nullptr));
    activities[0]->ActivityComplete();
    EXPECT_EQ(engine.store().getInt("Cash"), 2500);
    EXPECT_EQ(completes[0], 2);
    EXPECT_EQ(cashSeen, (std::vector<int>{1500, 2500}));
}

TEST_F(Sequencer, CompletionNearTheLimitKeepsTheCashAtTheLimit) {
    load(1);
    // Adding 1000 would pass the largest 32-bit integer by 353, so the sum has to stop at that
    // limit instead of wrapping to a negative amount.
    engine.store().setInt("Cash", 2147483000);
    activities[0]->ActivityComplete();
    EXPECT_EQ(engine.store().getInt("Cash"), 2147483647);
}

TEST_F(Sequencer, FailureFiresOnFailedOnly) {
    load(1);
    ASSERT_TRUE(init());
    // Lets the start routine finish, so the snapshot and the cleared log cover the failure alone.
    frames(2);
    const json before = engine.store().entries();
    engine.log().clear();
    engine.setTimeScale(1);
    ASSERT_TRUE(eng::callOperation(*activities[0], "ActivityFailed", nullptr));
    EXPECT_EQ(fails[0], 1);
    EXPECT_EQ(completes[0], 0);
    EXPECT_EQ(engine.store().entries(), before);
    EXPECT_EQ(engine.timeScale(), 1);
    EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(Sequencer, UnconfiguredListsDoNothing) {
    // Built without the fixture's loader, so no handler is attached and the activity keeps its
    // default values, which are checked at the end.
    auto* o = engine.createDetached("Lone");
    auto* a = o->addComponent<Activity>();
    engine.replaceScene({o}, {});
    o->setActive(true);
    engine.log().clear();
    a->ActivityFailed();
    frames(3);
    EXPECT_TRUE(engine.log().lines().empty());
    EXPECT_EQ(engine.store().entries(), json::object());
    EXPECT_EQ(a->Cash, 100);
    EXPECT_EQ(a->OnInitDelayTimer, 0);
    EXPECT_EQ(a->OnCompleteDelayTimer, 0);
}

}  // namespace
