/*
 * Kicks a ball at the goal in the simulated world and checks the detector's verdict: goal, missed
 * or saved. Each test builds the parts it needs, runs a frame, kicks, and lets enough time pass
 * for the ball to cross the line or the judging time to run out. The judgement count is checked
 * beside the result, since a ball that rolls on or bounces back must not be judged again.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "tests/unit/kits/FreeKickWorld.h"

namespace puppy_test {
namespace {

// ---------------------------------------------------------------- one judgement a kick

struct JudgeCase {
    const char* name;
    float aim, lift, power;
    KickResult expected;
};
// Shows the case by its name when a test fails.
void PrintTo(const JudgeCase& c, std::ostream* os) { *os << c.name; }

class Judgements : public FreeKickWorld, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(Judgements, EachKickIsJudgedOnceWhereItCrossesTheLine) {
    const JudgeCase& c = GetParam();
    pitch();
    GoalDetector* g = goal();
    KickShooter* s = shooter();
    frames(1);
    kick(*s, c.aim, c.lift, c.power);
    seconds(2);
    EXPECT_TRUE(g->judged);
    EXPECT_EQ(g->result(), c.expected);
    // The ball goes on rolling and bouncing: nothing judges it again.
    seconds(8);
    EXPECT_EQ(g->judgements(), 1);
}

// At 15 degrees the ball crosses about 5.36 m from the middle (20 x tan 15), well outside a post
// that stands some 3.66 m out.
INSTANTIATE_TEST_SUITE_P(
    Kicks, Judgements,
    ::testing::Values(JudgeCase{"UnderTheBar", 0, 10, 1, KickResult::Goal},
                      // 20 m out, 8 degrees off the middle crosses the line 0.85 m inside the post.
                      JudgeCase{"InsideThePost", 8, 10, 1, KickResult::Goal},
                      JudgeCase{"WideOfThePost", 15, 10, 1, KickResult::Missed},
                      JudgeCase{"OverTheBar", 0, 20, 1, KickResult::Missed}),
    [](const auto& p) { return p.param.name; });

TEST_F(FreeKickWorld, AKickThatNeverReachesTheLineIsMissedAfterTheJudgingTime) {
    pitch();
    GoalDetector* g = goal();
    g->judgeSeconds = 1;
    KickShooter* s = shooter();
    // With both limits equal the power no longer matters, and at speed 1 the ball is still far
    // from the line when the time is up.
    s->minSpeed = s->maxSpeed = 1;
    frames(1);
    kick(*s, 0, 0, 0);
    seconds(0.9);
    EXPECT_FALSE(g->judged);
    // 1.1 seconds in all, just past the limit of 1, where 0.9 was just short of it.
    seconds(0.2);
    EXPECT_EQ(g->result(), KickResult::Missed);
    EXPECT_EQ(g->judgements(), 1);
}

TEST_F(FreeKickWorld, ABallThatIsNotKickedIsNeverJudged) {
    GoalDetector* g = goal();
    KickShooter* s = shooter();
    frames(1);
    // Carried over the line by hand, not kicked.
    s->ball->node().setPosition({0, 1, -1});
    seconds(1);
    EXPECT_FALSE(g->judged);
    EXPECT_EQ(g->judgements(), 0);
}

TEST_F(FreeKickWorld, ANewTurnWithTheFlagClearedIsJudgedAgain) {
    pitch();
    GoalDetector* g = goal();
    KickShooter* s = shooter();
    frames(1);
    kick(*s, 0, 10, 1);
    seconds(2);
    ASSERT_EQ(g->result(), KickResult::Goal);
    s->resetAt({0, 20});
    // The flag holds off further judgements until it is cleared. The count is not reset with it
    // and so reaches 2.
    g->judged = false;
    frames(1);
    kick(*s, 15, 10, 1);
    seconds(2);
    EXPECT_EQ(g->result(), KickResult::Missed);
    EXPECT_EQ(g->judgements(), 2);
}

// ---------------------------------------------------------------- the goalkeeper's touch

TEST_F(FreeKickWorld, ATouchThatStillLetsTheBallInIsAGoal) {
    pitch();
    GoalDetector* g = goal();
    KickShooter* s = shooter();
    frames(1);
    kick(*s, 0, 10, 1);
    // The touch is reported while the ball is in flight, before any verdict.
    frames(5);
    g->KeeperTouched();
    seconds(2);
    // A touch alone does not make a save: what counts is that the ball still went in.
    EXPECT_EQ(g->result(), KickResult::Goal);
}

TEST_F(FreeKickWorld, ABallThatBouncesOffTheStandingKeeperIsSaved) {
    pitch();
    GoalDetector* g = goal();
    Keeper k = keeper();
    // He never gets to dive: only his standing body is in the way.
    levels(1)->table = {{1, 100, 0, 1}};
    KickShooter* s = shooter();
    frames(1);
    // Low and at half power, so that the ball meets the keeper's body, which is 1.9 high.
    kick(*s, 0, 3, 0.5f);
    seconds(3);
    EXPECT_TRUE(g->judged);
    EXPECT_EQ(g->result(), KickResult::Saved);
    EXPECT_EQ(g->judgements(), 1);
    // 0.5 is the keeper's own z, so the ball has come back in front of him.
    EXPECT_GT(ballAt(*s).z, 0.5f) << "back out onto the pitch";
    EXPECT_FALSE(k.flyer->flying());
}

}  // namespace
}  // namespace puppy_test
