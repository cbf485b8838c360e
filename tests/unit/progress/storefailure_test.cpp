/*
 * Runs game steps that save preferences while a second SQLite connection holds the write lock, and
 * checks that play goes on with the new value while the file keeps the old one. The base fixture
 * opens the store, lets a derived fixture seed it, and takes the lock last, so that seeds reach
 * the file and later writes do not. Each test then sets the store's own answer or the row seen
 * through the locking connection beside the number of log lines about the failed save.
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
// every write gives up once the store's busy wait runs out, and is kept for the run.
class LockedStore : public puppy_test::EngineTest {
protected:
    void SetUp() override {
        const std::string path = tempDir().file("progress.db");
        engine.setStore(eng::PrefStore::open(path, [](const std::string& line) { FAIL() << line; }));
        seed(engine.store());
        ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would wait for a first
        // write, which this connection does not make.
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void TearDown() override {
        if (holder) {
            sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(holder);
        }
        engine.setStore(nullptr);
    }
    virtual void seed(eng::PrefStore&) {}

    // What the file holds, as the other connection reads it.
    int inFile(const char* key) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(holder, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
        // A key with no row gives -1, which is what the Splash case expects as its stage before,
        // since its seed writes nothing.
        int value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return value;
    }
    int storeLines() {
        int n = 0;
        for (const auto& l : engine.log().lines()) n += l.text.find("Could not save") != std::string::npos;
        return n;
    }

    sqlite3* holder = nullptr;
};

struct FailedStep {
    std::string name;
    std::function<void(eng::PrefStore&)> seed;
    std::function<void()> step;
    // The stage before is looked for in the file, the stage after in the store, so the two must
    // differ for a case to show that the save was refused.
    int stageBefore, stageAfter;
};

class RatingStageOnLockedStore : public LockedStore, public ::testing::WithParamInterface<FailedStep> {
    void seed(eng::PrefStore& s) override { GetParam().seed(s); }
};

TEST_P(RatingStageOnLockedStore, CarriesOnWithTheStageKeptForTheRun) {
    EXPECT_NO_THROW(GetParam().step());
    EXPECT_EQ(engine.store().getInt("ShowRating"), GetParam().stageAfter);
    EXPECT_EQ(inFile("ShowRating"), GetParam().stageBefore);
    EXPECT_EQ(storeLines(), 1) << puppy_test::logText(engine);
}

INSTANTIATE_TEST_SUITE_P(Steps, RatingStageOnLockedStore,
                         ::testing::Values(FailedStep{"Splash", [](eng::PrefStore&) {}, RatingStage::splashStarted, -1,
                                                      1},
                                           FailedStep{"LevelSelection",
                                                      [](eng::PrefStore& s) {
                                                          s.setInt("POP", 1);
                                                          s.setInt("ShowRating", 1);
                                                      },
                                                      RatingStage::levelSelectionStarted, 1, 2},
                                           FailedStep{"Gameplay",
                                                      [](eng::PrefStore& s) {
                                                          s.setInt("POP", 1);
                                                          s.setInt("ShowRating", 2);
                                                          s.setInt("Activity", 1);
                                                      },
                                                      RatingStage::gameplayStarted, 2, 3}),
                         [](const auto& param) { return param.param.name; });

class CompletionOnLockedStore : public LockedStore {
    void seed(eng::PrefStore& s) override { s.setInt("Cash", 300); }
};

TEST_F(CompletionOnLockedStore, StillEndsTheLevelWithTheRewardKeptForTheRun) {
    auto* o = engine.createObject("Activity0");
    auto* a = o->addComponent<Activity>();
    int completed = 0;
    a->OnComplete.addHandler([&] { ++completed; });
    EXPECT_NO_THROW(a->ActivityComplete());
    EXPECT_EQ(completed, 1);
    // The seeded 300 plus the reward of 1000; the file below still shows the bare 300.
    EXPECT_EQ(engine.store().getInt("Cash"), 1300);
    EXPECT_EQ(inFile("Cash"), 300);
    EXPECT_EQ(storeLines(), 1) << puppy_test::logText(engine);
}

TEST_F(CompletionOnLockedStore, LogsTheSameRefusedSaveOnceNotOnEveryCompletion) {
    auto* a = engine.createObject("Activity0")->addComponent<Activity>();
    a->ActivityComplete();
    a->ActivityComplete();
    // 300 + 1000 + 1000: the second completion adds to the 1300 kept in memory. Had it read the
    // file's 300 again, the sum would stop at 1300.
    EXPECT_EQ(engine.store().getInt("Cash"), 2300);
    EXPECT_EQ(storeLines(), 1) << puppy_test::logText(engine);
}

}  // namespace
