/*
 * Checks that rating stages and level completion carry on when the store refuses writes. The
 * fixture opens a store on a file, lets the derived class seed it, then takes SQLite's write lock
 * through a second connection. Test bodies therefore run with readable values and failing writes,
 * and look at the stage or cash left behind and at the engine's log.
 */
#include <functional>
#include <string>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"
#include "progress/Activity.h"
#include "progress/RatingStage.h"
#include "tests/unit/support/Fixture.h"

namespace {

// An engine whose store file another connection holds locked for writing: reads still answer,
// every write gives up with a StoreError once the store's busy wait runs out.
class LockedStore : public puppy_test::EngineTest {
protected:
    void SetUp() override {
        const std::string path = tempDir().file("progress.db");
        engine.setStore(eng::PrefStore::open(path, [](const std::string& line) { FAIL() << line; }));
        // Seeding has to happen before the lock below is taken, as its own writes would otherwise
        // fail.
        seed(engine.store());
        ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
        // BEGIN IMMEDIATE claims the write lock at once, without this connection having to change
        // anything.
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // gtest runs this even after a fatal failure in SetUp, so the second connection may not have
    // been opened yet.
    void TearDown() override {
        if (holder) {
            sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(holder);
        }
        engine.setStore(nullptr);
    }
    // Called from SetUp rather than a constructor, so the derived class's override is the one that
    // runs.
    virtual void seed(eng::PrefStore&) {}

    sqlite3* holder = nullptr;
};

struct FailedStep {
    std::string name;
    std::function<void(eng::PrefStore&)> seed;
    std::function<void()> step;
    // Also the stage expected after the step; 0 is what reading an absent key gives.
    int stageBefore;
};

class RatingStageOnLockedStore : public LockedStore, public ::testing::WithParamInterface<FailedStep> {
    void seed(eng::PrefStore& s) override { GetParam().seed(s); }
};

TEST_P(RatingStageOnLockedStore, CarriesOnAndLeavesTheStage) {
    EXPECT_NO_THROW(GetParam().step());
    EXPECT_EQ(engine.store().getInt("ShowRating"), GetParam().stageBefore);
    EXPECT_TRUE(engine.log().contains("rating stage"));
}

// Each seed puts the step where it would write on an unlocked store: splash from nothing to 1,
// level selection from 1 to 2, gameplay from 2 to 3. A seed with no move due would cause no failed
// write and so no log line.
INSTANTIATE_TEST_SUITE_P(Steps, RatingStageOnLockedStore,
                         ::testing::Values(FailedStep{"Splash", [](eng::PrefStore&) {}, RatingStage::splashStarted, 0},
                                           FailedStep{"LevelSelection",
                                                      [](eng::PrefStore& s) {
                                                          s.setInt("POP", 1);
                                                          s.setInt("ShowRating", 1);
                                                      },
                                                      RatingStage::levelSelectionStarted, 1},
                                           FailedStep{"Gameplay",
                                                      [](eng::PrefStore& s) {
                                                          s.setInt("POP", 1);
                                                          s.setInt("ShowRating", 2);
                                                          s.setInt("Activity", 1);
                                                      },
                                                      RatingStage::gameplayStarted, 2}),
                         [](const auto& param) { return param.param.name; });

class CompletionOnLockedStore : public LockedStore {
    void seed(eng::PrefStore& s) override { s.setInt("Cash", 300); }
};

TEST_F(CompletionOnLockedStore, StillEndsTheLevelAndLogsTheLostReward) {
    auto* o = engine.createObject("Activity0");
    auto* a = o->addComponent<Activity>();
    int completed = 0;
    // Counts the notifications, to show that the lost reward does not keep the level's end from
    // its listeners.
    a->OnComplete.addHandler([&] { ++completed; });
    EXPECT_NO_THROW(a->ActivityComplete());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(engine.store().getInt("Cash"), 300);
    EXPECT_TRUE(engine.log().contains("completion reward not saved"));
}

TEST_F(CompletionOnLockedStore, LogsTheSameLostRewardOnceNotOnEveryCompletion) {
    auto* a = engine.createObject("Activity0")->addComponent<Activity>();
    a->ActivityComplete();
    a->ActivityComplete();
    int lines = 0;
    // The comparison yields 0 or 1, so this counts the matching lines; two completions have to
    // leave one.
    for (const auto& l : engine.log().lines()) lines += l.text.find("completion reward not saved") != std::string::npos;
    EXPECT_EQ(lines, 1) << puppy_test::logText(engine);
}

}  // namespace
