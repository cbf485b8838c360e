/*
 * Checks the free-kick parts through their type tables, by member name and not through C++
 * members. The first test compares the published names and which of them refuse writing. The
 * second builds a wall and a level table in the free-kick world and sets them by name.
 */
#include <gtest/gtest.h>

#include "tests/unit/kits/FreeKickWorld.h"
#include "tests/unit/support/TableChecks.h"

namespace puppy_test {
namespace {

// Scene files and scenarios reach the kit by these names.
TEST(FreeKickTables, EveryPartPublishesItsMembers) {
    // Each row gives a type, its fields and then its operations. Renaming a member in C++ is
    // harmless as long as its name here stays.
    expectPublished({
        {"KickShooter", {"ball", "spot", "resets", "aim", "lift", "power", "kicked"}, {"Kick", "NewTurn"}},
        {"SlowMotion", {"resets", "slowing"}, {"Reset"}},
        {"FlyingGoalkeeper", {"resets", "flying"}, {"Reset"}},
        {"Goalkeeper", {"resets", "dived"}, {"Reset"}},
        {"KickCamera", {"resets"}, {"Reset"}},
        {"GoalDetector", {"judged", "result", "judgements"}, {"KeeperTouched"}},
        {"DefensiveWall", {"on", "placedFor", "placements", "players", "distance"}, {"SetOn", "PlaceFor"}},
        {"GoalkeeperLevels", {"level", "levels", "table"}, {"SetLevel"}},
        {"DemoShoot",
         {"ModePanel", "_isWallKick", "IsWallKick", "initialGKLevel"},
         {"Reset", "OnClick_NewTurnRandomPosition", "OnClick_NewTurnSamePosition", "Easy", "Medium", "Hard"}},
    });
    // These report state and must not be written from outside. "judged" is not among them, because
    // clearing it opens a new turn for judgement.
    expectReadOnly({{"KickShooter", "spot"},
                    {"KickShooter", "resets"},
                    {"KickShooter", "kicked"},
                    {"SlowMotion", "resets"},
                    {"FlyingGoalkeeper", "resets"},
                    {"Goalkeeper", "resets"},
                    {"KickCamera", "resets"},
                    {"GoalDetector", "result"},
                    {"GoalDetector", "judgements"},
                    {"DefensiveWall", "placedFor"},
                    {"DefensiveWall", "placements"},
                    {"GoalkeeperLevels", "levels"}});
}

TEST_F(FreeKickWorld, TheWallAndTheLevelAreSetThroughTheirTablesAsScenariosDo) {
    goal();
    DefensiveWall* w = wall();
    write(*w, "on", true);
    EXPECT_TRUE(w->players->activeInHierarchy());
    GoalkeeperLevels* l = levels(1);
    write(*l, "level", 13);
    // The level started at 1, so reading 13 shows that the write took effect.
    EXPECT_EQ(read(*l, "level"), 13);
    // "levels" reads as a list with one entry for each row of the table.
    EXPECT_EQ(read(*l, "levels").size(), l->table.size());
}

}  // namespace
}  // namespace puppy_test
