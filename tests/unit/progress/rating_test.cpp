/*
 * Checks how the stored "ShowRating" stage moves when the splash, level selection or gameplay
 * starts. Each table case seeds up to three integer keys in a fresh engine's store, makes one
 * start call and compares the whole store before and after. The journey test instead chains the
 * calls on one store, so each step begins from the stage the previous one left.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"
#include "progress/RatingStage.h"

namespace {

enum class Start { Splash, LevelSelection, Gameplay };

// Rows are filled by position: pop, stage, activity, then expected. `{}` leaves a key absent,
// which is distinct from storing 0. In "GameplayActivity1" the values 1, 2, 1, 3 mean "POP" 1,
// stage 2 and "Activity" 1, ending at stage 3.
struct StageCase {
    std::string name;
    Start start;
    std::optional<int> pop, stage, activity;  // nullopt: never written
    std::optional<int> expected;              // "ShowRating" afterwards; nullopt: still never written
};

// The start functions take no store, yet their effect is read from the local engine's store, so
// the engine has to be constructed before this is called.
void run(Start s) {
    switch (s) {
        case Start::Splash:
            RatingStage::splashStarted();
            break;
        case Start::LevelSelection:
            RatingStage::levelSelectionStarted();
            break;
        case Start::Gameplay:
            RatingStage::gameplayStarted();
            break;
    }
}

class RatingStageMoves : public ::testing::TestWithParam<StageCase> {};

TEST_P(RatingStageMoves, FromStoredKeys) {
    const StageCase& c = GetParam();
    eng::Engine engine;
    auto& store = engine.store();
    if (c.pop) store.setInt("POP", *c.pop);
    if (c.stage) store.setInt("ShowRating", *c.stage);
    if (c.activity) store.setInt("Activity", *c.activity);
    // Taken after seeding and before the start, so any difference later comes from the start call.
    const auto before = store.entries();

    run(c.start);
    if (c.expected)
        EXPECT_EQ(store.getInt("ShowRating", -99), *c.expected);
    else
        EXPECT_FALSE(store.hasKey("ShowRating"));
    // Repeating a start (one check per open level button) moves nothing further.
    const int once = store.getInt("ShowRating", -99);
    if (c.start != Start::Gameplay) {
        // With "POP" 1 and stage 1, the first level selection gives 2 and this second one has to
        // leave it at 2.
        run(c.start);
        EXPECT_EQ(store.getInt("ShowRating", -99), once);
    }
    auto after = store.entries();
    // The stage is dropped from both sides, leaving the other keys to compare; erasing an absent
    // key does nothing, so rows without a stage work too.
    after.erase("ShowRating");
    auto expectedRest = before;
    expectedRest.erase("ShowRating");
    EXPECT_EQ(after, expectedRest) << "only the stage is ever written";
}

INSTANTIATE_TEST_SUITE_P(
    Stages, RatingStageMoves,
    ::testing::Values(StageCase{"SplashOnFreshInstall", Start::Splash, {}, {}, {}, 1},
                      StageCase{"SplashLeavesALaterStage", Start::Splash, {}, 2, {}, 2},
                      StageCase{"SplashLeavesAnOddStage", Start::Splash, {}, -1, {}, -1},
                      StageCase{"LevelSelectionWithPop", Start::LevelSelection, 1, 1, {}, 2},
                      StageCase{"LevelSelectionWithoutPop", Start::LevelSelection, {}, 1, {}, 1},
                      StageCase{"LevelSelectionPopZero", Start::LevelSelection, 0, 1, {}, 1},
                      StageCase{"LevelSelectionPopTwo", Start::LevelSelection, 2, 1, {}, 1},
                      StageCase{"LevelSelectionBeforeSplash", Start::LevelSelection, 1, {}, {}, std::nullopt},
                      StageCase{"LevelSelectionLaterStage", Start::LevelSelection, 1, 3, {}, 3},
                      StageCase{"GameplayActivity1", Start::Gameplay, 1, 2, 1, 3},
                      StageCase{"GameplayActivity3", Start::Gameplay, 1, 3, 3, 2},
                      StageCase{"GameplayActivity3FromStage2", Start::Gameplay, 1, 2, 3, 2},
                      StageCase{"GameplayActivity1FromStage3", Start::Gameplay, 1, 3, 1, 3},
                      StageCase{"GameplayOtherActivity", Start::Gameplay, 1, 2, 4, 2},
                      StageCase{"GameplayActivityNeverWritten", Start::Gameplay, 1, 2, {}, 2},
                      StageCase{"GameplayWithoutPop", Start::Gameplay, {}, 2, 1, 2},
                      StageCase{"GameplayPopZeroStage1", Start::Gameplay, 0, 1, 1, 1},
                      StageCase{"GameplayStage1", Start::Gameplay, 1, 1, 1, 1}),
    [](const auto& param) { return param.param.name; });

// The whole journey of a fresh install whose rating prompt sets "POP".
TEST(RatingStageJourney, FreshInstallThroughTheFirstLevels) {
    eng::Engine engine;
    auto& store = engine.store();
    auto stage = [&] { return store.getInt("ShowRating"); };
    RatingStage::splashStarted();
    EXPECT_EQ(stage(), 1);
    RatingStage::levelSelectionStarted();
    EXPECT_EQ(stage(), 1) << "\"POP\" not yet set";
    store.setInt("POP", 1);
    RatingStage::levelSelectionStarted();
    EXPECT_EQ(stage(), 2);
    store.setInt("Activity", 1);
    RatingStage::gameplayStarted();
    EXPECT_EQ(stage(), 3);
    // Activity 2 leaves the stage alone, between Activity 1, which moved it from 2 to 3, and
    // Activity 3, which moves it back to 2.
    store.setInt("Activity", 2);
    RatingStage::gameplayStarted();
    EXPECT_EQ(stage(), 3);
    store.setInt("Activity", 3);
    RatingStage::gameplayStarted();
    EXPECT_EQ(stage(), 2);
    // A later launch finds the key already written and does not start again at 1.
    RatingStage::splashStarted();
    EXPECT_EQ(stage(), 2);
}

}  // namespace
