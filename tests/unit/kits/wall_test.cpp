/*
 * Checks how the defensive wall is placed, switched and hit, in a world whose goal stands at the
 * origin. placeFor() takes the ball's spot and sets the wall 9.15 from it on the way to the goal,
 * while SetOn() shows or hides the players and leaves the wall's own object active. Placing needs
 * a goal and switching needs players; without them the call throws eng::Fault.
 */
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "tests/unit/kits/FreeKickWorld.h"

namespace puppy_test {
namespace {

using eng::Vec3;

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }

struct PlaceCase {
    const char* name;
    Vec3 ball;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class WallPlacement : public FreeKickWorld, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(WallPlacement, StandsTheRegulationDistanceFromTheBallBetweenItAndTheGoalFacingIt) {
    goal();
    // The height 0.25 differs from the ball's 0.11 and the goal's 0, so the check on at.y fails if
    // placing copies either.
    DefensiveWall* w = wall(0.25f);
    frames(1);
    const Vec3 ball = GetParam().ball, goalAt{};
    w->placeFor(ball);
    const Vec3 at = w->node().position();
    // For the Central ball, 20 from the goal, the wall lands at z = 10.85: 9.15 and 10.85 add up
    // to 20, and off the straight line the sum would be larger.
    EXPECT_NEAR(flatDistance(ball, at), 9.15f, 1e-3);
    // Between: on the straight line from the ball to the goal, short of it.
    EXPECT_NEAR(flatDistance(ball, at) + flatDistance(at, goalAt), flatDistance(ball, goalAt), 1e-3);
    Vec3 toBall = ball - at;
    toBall.y = 0;
    EXPECT_NEAR(Vec3::dot(w->node().forward(), toBall.normalized()), 1, 1e-4) << "faces the ball";
    EXPECT_NEAR(w->node().up().y, 1, 1e-4) << "stands upright";
    EXPECT_NEAR(at.y, 0.25f, 1e-5) << "keeps its own height";
    EXPECT_EQ(w->placedFor(), ball);
    EXPECT_EQ(w->placements(), 1);
}

INSTANTIATE_TEST_SUITE_P(Spots, WallPlacement,
                         ::testing::Values(PlaceCase{"Central", {0, 0.11f, 20}},
                                           PlaceCase{"RightOfGoal", {-10, 0.11f, 25}},
                                           PlaceCase{"LeftAndClose", {6, 0.11f, 14}},
                                           PlaceCase{"FarOut", {-3, 0.11f, 35}}),
                         [](const auto& p) { return p.param.name; });

TEST_F(FreeKickWorld, ABallNearerTheGoalThanTheDistancePutsTheWallOnTheGoalLine) {
    goal();
    DefensiveWall* w = wall();
    frames(1);
    // The ball is only about 6.3 from the goal, so a full 9.15 would put the wall behind it; the
    // distance gives way and the wall stops at the origin.
    w->placeFor({2, 0.11f, 6});
    EXPECT_NEAR(flatDistance(w->node().position(), {}), 0, 1e-4);
    Vec3 toBall = Vec3{2, 0, 6}.normalized();
    EXPECT_NEAR(Vec3::dot(w->node().forward(), toBall), 1, 1e-4);
}

TEST_F(FreeKickWorld, SwitchingTheWallShowsAndHidesItsPlayersAtOnce) {
    goal();
    DefensiveWall* w = wall();
    eng::GameObject* players = w->players.get();
    EXPECT_FALSE(w->on());
    EXPECT_FALSE(players->activeSelf()) << "off until switched on";
    w->SetOn(true);
    EXPECT_TRUE(players->activeInHierarchy());
    w->SetOn(false);
    EXPECT_FALSE(players->activeInHierarchy());
    EXPECT_TRUE(w->gameObject().activeInHierarchy()) << "the wall stays, to be switched on again";
}

TEST_F(FreeKickWorld, TheWallStopsAKickAimedThroughIt) {
    pitch();
    GoalDetector* g = goal();
    g->judgeSeconds = 2;
    DefensiveWall* w = wall();
    KickShooter* s = shooter();
    w->SetOn(true);
    w->placeFor(ballAt(*s));
    frames(1);
    kick(*s, 0, 3, 1);
    seconds(3);
    EXPECT_EQ(g->result(), KickResult::Missed);
    // A miss alone could also be a kick gone wide; the ball lying farther out than 9.15 shows that
    // it did not get through.
    EXPECT_GT(ballAt(*s).z, 9.15f) << "back off the wall";
}

TEST_F(FreeKickWorld, AWallWithoutAGoalOrPlayersIsAFault) {
    DefensiveWall* w = wall();
    EXPECT_THROW(w->placeFor({0, 0, 20}), eng::Fault);
    w->players = nullptr;
    EXPECT_THROW(w->SetOn(true), eng::Fault);
}

}  // namespace
}  // namespace puppy_test
