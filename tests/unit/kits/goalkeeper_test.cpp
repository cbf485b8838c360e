/*
 * Plays free kicks against the goalkeeper and checks which level he uses, when he dives, how far
 * and whether he saves. A test builds the pitch, goal, keeper, level table and shooter through the
 * shared world, runs a frame, then kicks and steps time. The level table supplies reaction time
 * and reach, the brain decides on the dive and its target, and the flyer reports whether he is in
 * the air and where his stance is. Suites that run per difficulty use levels 5, 9 and 13. Between
 * two kicks the ball, the verdict, the flyer and the brain each have to be put back.
 */
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "tests/unit/kits/FreeKickWorld.h"

namespace puppy_test {
namespace {

// ---------------------------------------------------------------- the level table

TEST_F(FreeKickWorld, TheTableHoldsTheThreeDifficultiesAndEachIsHarderThanTheLast) {
    GoalkeeperLevels* l = levels(1);
    const GoalkeeperLevel* previous = nullptr;
    for (int n : {5, 9, 13}) {
        SCOPED_TRACE(n);
        l->SetLevel(n);
        EXPECT_EQ(l->level(), n);
        EXPECT_FALSE(logHas("no level"));
        const GoalkeeperLevel& row = l->current();
        if (previous) {
            EXPECT_LT(row.reactionTime, previous->reactionTime);
            EXPECT_GT(row.reach, previous->reach);
            EXPECT_GT(row.diveSpeed, previous->diveSpeed);
        }
        // The pointer is used in the next pass, after SetLevel has moved on, so current() has to
        // hand out a reference to a separate row that stays in place. A single row overwritten on
        // each call would be compared with itself and fail the strict checks.
        previous = &row;
    }
}

struct UnheldCase {
    const char* name;
    int asked, used;
};
void PrintTo(const UnheldCase& c, std::ostream* os) { *os << c.name; }

class UnheldLevels : public FreeKickWorld, public ::testing::WithParamInterface<UnheldCase> {};

TEST_P(UnheldLevels, GiveTheHighestHeldLevelBelowWithAWarning) {
    GoalkeeperLevels* l = levels(1);
    // Own rows fix which levels are held: asking for 11 falls back to 9 and asking for 20 to 13.
    // Nothing lies below 0, so that request gets the lowest row, 5.
    l->table = {{5, 0.5f, 2, 5}, {9, 0.3f, 2.7f, 7}, {13, 0.2f, 3.4f, 9}};
    l->SetLevel(GetParam().asked);
    EXPECT_EQ(l->level(), GetParam().used);
    EXPECT_TRUE(logHas("no level " + std::to_string(GetParam().asked))) << logText();
}

INSTANTIATE_TEST_SUITE_P(Levels, UnheldLevels,
                         ::testing::Values(UnheldCase{"BetweenTwo", 11, 9}, UnheldCase{"AboveTheTop", 20, 13},
                                           UnheldCase{"BelowTheBottom", 0, 5}),
                         [](const auto& p) { return p.param.name; });

TEST_F(FreeKickWorld, ATableWhoseLevelsDoNotRiseIsRefused) {
    GoalkeeperLevels* l = levels(1);
    const eng::FieldInfo* table = l->type().field("table");
    ASSERT_NE(table, nullptr);
    // An empty table, falling levels, a repeated level, a zero dive speed and a negative reach are
    // each refused while the value is being prepared.
    for (const char* bad : {R"([])", R"([{"level": 9}, {"level": 5}])", R"([{"level": 5}, {"level": 5}])",
                            R"([{"level": 5, "diveSpeed": 0}])", R"([{"level": 5, "reach": -1}])"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(table->prepare(json::parse(bad), eng::sceneResolver()), eng::ValueError);
    }
    // A row may leave fields out, so rising levels are enough for this table to be accepted.
    EXPECT_NO_THROW(table->prepare(json::parse(R"([{"level": 5}, {"level": 9, "reach": 3}])"), eng::sceneResolver()));
}

// ---------------------------------------------------------------- reaction and reach

class KeeperLevels : public FreeKickWorld, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        pitch();
        goal();
        k = keeper();
        l = levels(GetParam());
        s = shooter();
        frames(1);
    }
    Keeper k{};
    GoalkeeperLevels* l = nullptr;
    KickShooter* s = nullptr;
};

TEST_P(KeeperLevels, DivesOnlyOnceHisReactionTimeHasPassed) {
    const float reaction = l->current().reactionTime;
    // The two checks below bracket the reaction time by 0.02 s on either side. For a reaction of
    // 0.5 s they fall at 0.48 s, still standing, and 0.52 s, already diving.
    kick(*s, 8, 10, 1);
    // The kick is seen from the next physics step on.
    seconds(reaction - 0.02);
    EXPECT_FALSE(k.brain->dived());
    EXPECT_FALSE(k.flyer->flying());
    seconds(0.04);
    EXPECT_TRUE(k.brain->dived());
    EXPECT_TRUE(k.flyer->flying());
}

TEST_P(KeeperLevels, DivesForWhereTheBallCrossesHisLineAsFarAsHisReach) {
    // Far enough into the corner that the easiest keepers cannot reach it.
    kick(*s, 9, 6, 1);
    float crossingX = 0, crossingY = 0;
    // The position is stored after each step, so what remains is the first sample at or below z
    // 0.5, close to the goal at the origin. The cap of 200 frames ends the loop if the ball never
    // gets that far.
    for (int i = 0; i < 200 && ballAt(*s).z > 0.5f; ++i) {
        frames(1);
        crossingX = ballAt(*s).x;
        crossingY = ballAt(*s).y;
    }
    ASSERT_TRUE(k.brain->dived());
    const float reach = l->current().reach;
    eng::Vec3 target = k.brain->diveTarget();
    const float across = std::fabs(crossingX);
    // The reach caps the sideways target: with a reach of 2, a ball crossing at 3 gives 2 and one
    // crossing at 1.5 gives 1.5.
    EXPECT_NEAR(std::fabs(target.x), std::min(across, reach), 0.15f) << "ball crossed at " << crossingX;
    // The target height is measured from the keeper's centre, and a ball passing below it gives 0,
    // not a downward dive.
    EXPECT_NEAR(target.y, std::clamp(crossingY - k.brain->centreHeight, 0.0f, reach), 0.15f);
    // The absolute values above drop the sign, so a dive to the wrong post would pass them. The
    // product is positive only when both lie on the same side.
    EXPECT_GT(target.x * crossingX, 0.0f) << "the same side";
}

INSTANTIATE_TEST_SUITE_P(Difficulties, KeeperLevels, ::testing::Values(5, 9, 13),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

struct CornerCase {
    int level;
    KickResult expected;
};
void PrintTo(const CornerCase& c, std::ostream* os) { *os << "level " << c.level; }

class CornerShot : public FreeKickWorld, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(CornerShot, IsSavedOnlyByTheHarderKeepers) {
    pitch();
    GoalDetector* g = goal();
    keeper();
    levels(GetParam().level);
    KickShooter* s = shooter();
    frames(1);
    kick(*s, 8, 8, 0.8f);
    seconds(3);
    EXPECT_EQ(g->result(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, CornerShot,
                         ::testing::Values(CornerCase{5, KickResult::Goal}, CornerCase{9, KickResult::Saved},
                                           CornerCase{13, KickResult::Saved}),
                         [](const auto& p) { return "Level" + std::to_string(p.param.level); });

TEST_F(FreeKickWorld, ABallGoingAwayFromHisGoalDrawsNoDive) {
    pitch();
    goal();
    Keeper k = keeper();
    levels(13);
    KickShooter* s = shooter();
    frames(1);
    kick(*s, 0, 10, 1);
    // The kick still counts as taken, but the ball now travels towards positive z, away from the
    // goal at the origin. Only its direction can hold the keeper back, even at the quickest level.
    s->ball->getComponent<eng::PhysicsBody>()->velocity = {0, 0, 10};
    seconds(1);
    EXPECT_FALSE(k.flyer->flying());
    EXPECT_NEAR(eng::Vec3::distance(k.object->node().position(), k.flyer->stance()), 0, 1e-4);
}

TEST_F(FreeKickWorld, AResetKeeperIsBackOnHisStanceAndDivesForTheNextKick) {
    pitch();
    GoalDetector* g = goal();
    Keeper k = keeper();
    levels(13);
    KickShooter* s = shooter();
    frames(1);
    kick(*s, 8, 10, 1);
    seconds(3);
    ASSERT_TRUE(k.brain->dived());
    // He must really have left his stance, or the position check after the reset would prove
    // nothing.
    ASSERT_GT(eng::Vec3::distance(k.object->node().position(), k.flyer->stance()), 0.5f);
    const float firstDive = k.brain->diveTarget().x;

    s->resetAt({0, 20});
    g->judged = false;
    k.flyer->Reset();
    k.brain->Reset();
    EXPECT_EQ(k.object->node().position(), k.flyer->stance());
    EXPECT_FALSE(k.brain->dived());
    EXPECT_EQ(k.flyer->resets(), 1);
    EXPECT_EQ(k.brain->resets(), 1);
    frames(1);
    kick(*s, -8, 10, 1);
    seconds(1);
    EXPECT_TRUE(k.brain->dived());
    // The first kick went to one side and this one to the other, so the two targets have opposite
    // signs and their product is negative.
    EXPECT_LT(k.brain->diveTarget().x * firstDive, 0) << "towards the other post this time";
}

TEST_F(FreeKickWorld, AKeeperWithoutALevelTableSaysSoOnceAndStaysOnHisLine) {
    pitch();
    goal();
    Keeper k = keeper();
    KickShooter* s = shooter();
    frames(1);
    kick(*s, 8, 10, 1);
    seconds(1);
    int told = 0;
    // The comparison adds 1 for each matching line. The keeper runs for a whole second with a ball
    // in flight, so a message repeated every frame would push the count far above 1.
    for (const auto& line : engine.log().lines()) told += line.text.find("no GoalkeeperLevels") != std::string::npos;
    EXPECT_EQ(told, 1) << logText();
    EXPECT_FALSE(k.flyer->flying());
    EXPECT_EQ(k.object->node().position(), k.flyer->stance());
}

}  // namespace
}  // namespace puppy_test
