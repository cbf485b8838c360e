#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/unit/player/HuntWorld.h"

namespace {

using puppy_test::HuntWorld;

struct KindCase {
    const char* tag;
    const char* deadFlag;
    float damage;
    int bites;  // from a full bar
};

class BitesToDeath : public HuntWorld, public ::testing::WithParamInterface<KindCase> {};

// The bar is a single-precision float kept within 0..1 after each bite: the turtle's fortieth
// bite leaves a sliver, so it takes 41.
TEST_P(BitesToDeath, AFullBarEmptiesOnTheKindsLastBite) {
    const KindCase& c = GetParam();
    frames(1);
    eng::GameObject* a = animal(c.tag);
    frames(1);
    touch(a);
    EXPECT_EQ(read(*attack, "enemyDamage").get<float>(), c.damage);
    for (int i = 1; i < c.bites; ++i) {
        bite();
        ASSERT_GT(bar(a).fillAmount(), 0) << "bite " << i;
    }
    EXPECT_NE(a->getComponent<AnimalAI>(), nullptr);
    EXPECT_FALSE(flag(c.deadFlag));
    EXPECT_TRUE(flag("Attacked"));
    bite();
    EXPECT_EQ(bar(a).fillAmount(), 0);
    EXPECT_EQ(a->getComponent<AnimalAI>(), nullptr);
    EXPECT_TRUE(flag(c.deadFlag));
    EXPECT_FALSE(flag("Attacked"));
    EXPECT_EQ(points(), Attack::kPointsPerKind);
    EXPECT_EQ(logText(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BitesToDeath,
    ::testing::Values(KindCase{"mouse", "mousedead", 0.04f, 25}, KindCase{"squirrel", "squirrelDead", 0.027f, 38},
                      KindCase{"snake", "snakedead", 0.035f, 29}, KindCase{"lobster", "lobsterdead", 0.035f, 29},
                      KindCase{"frog", "frogdead", 0.035f, 29}, KindCase{"spider", "spiderdead", 0.03f, 34},
                      KindCase{"duck", "duckdead", 0.03f, 34}, KindCase{"eagle", "eagledead", 0.03f, 34},
                      KindCase{"chicken", "chickendead", 0.03f, 34}, KindCase{"rabbit", "rabbitdead", 0.03f, 34},
                      KindCase{"turtle", "turtledead", 0.025f, 41}),
    [](const auto& p) { return std::string(p.param.tag); });

// The hooks of every marked kind come 5 s of scaled time after the kill; no operation carries
// their names, so they run out without a trace.
TEST_F(HuntWorld, AKillSchedulesTheHookOfEveryMarkedKindFiveSecondsLater) {
    eng::GameObject* snake = animal("snake");
    eng::GameObject* frog = animal("frog");
    frames(1);
    touch(snake);
    bite();
    touch(frog);
    bar(frog).setFillAmount(0.01f);
    bite();
    for (const char* hook : {"snakeDeadFun", "frogDeadFun", "CoinAnimFalse"})
        EXPECT_TRUE(attack->isInvoking(hook)) << hook;
    for (const char* hook : {"TurtleDeadFun", "mouseDeadFun", "SpiderDeadFun", "lobsterDeadFun"})
        EXPECT_FALSE(attack->isInvoking(hook)) << hook;
    frames(249);
    EXPECT_TRUE(attack->isInvoking("snakeDeadFun"));
    EXPECT_FALSE(attack->isInvoking("CoinAnimFalse"));
    frames(2);
    EXPECT_FALSE(attack->isInvoking("snakeDeadFun"));
    EXPECT_FALSE(attack->isInvoking("frogDeadFun"));
    EXPECT_EQ(points(), 2 * Attack::kPointsPerKind);
    EXPECT_EQ(logText(), "");
}

TEST_F(HuntWorld, TheHuntedAnimalDestroyedBySomethingElseLeavesOnlyTheAttackPose) {
    eng::GameObject* mouse = animal("mouse");
    frames(1);
    touch(mouse);
    engine.destroy(mouse);
    bite();
    EXPECT_TRUE(dogAnimator->getBool("IsAttacking"));
    EXPECT_FALSE(flag("Attacked"));
    EXPECT_FALSE(flag("mousedead"));
    frames(1);
    bite();
    EXPECT_FALSE(flag("Attacked"));
    EXPECT_EQ(points(), 0);
    EXPECT_EQ(logText(), "");
}

struct SinkCase {
    float frame;
    int frames;
    float drop;
};

class Sinking : public HuntWorld, public ::testing::WithParamInterface<SinkCase> {};

// The frame's share of 0.1, the share held to at most the whole: 0.1 a second at any ordinary
// frame rate, and no more than 0.1 in one long frame.
TEST_P(Sinking, TheDeadKindsAnimalMovesDownByATenthOfTheFrameTime) {
    const SinkCase& c = GetParam();
    eng::GameObject* frog = animal("frog");
    frog->node().setLocalPosition({1, 2, 3});
    frames(1);
    touch(frog);
    bar(frog).setFillAmount(0.01f);
    bite();
    frames(c.frames, c.frame);
    const eng::Vec3 p = frog->node().localPosition();
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_NEAR(p.y, 2 - c.drop, 1e-5);
    EXPECT_FLOAT_EQ(p.z, 3);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Sinking,
                         ::testing::Values(SinkCase{0.01f, 100, 0.1f}, SinkCase{0.02f, 50, 0.1f},
                                           SinkCase{0.05f, 20, 0.1f}, SinkCase{0.25f, 4, 0.1f}, SinkCase{2.0f, 1, 0.1f},
                                           SinkCase{2.0f, 3, 0.3f}));

TEST_F(HuntWorld, NothingSinksWhileTimeStandsStill) {
    eng::GameObject* frog = animal("frog");
    frames(1);
    touch(frog);
    bar(frog).setFillAmount(0.01f);
    bite();
    engine.time().timeScale = 0;
    frames(50);
    EXPECT_FLOAT_EQ(frog->node().localPosition().y, 0);
}

// The dead flag stays; the kind's remembered animal is whichever was touched last, so a new
// frog, alive and unbitten, sinks from its first touch while the dead one stops.
TEST_F(HuntWorld, ADeadKindSinksWhicheverAnimalIsRememberedForIt) {
    eng::GameObject* first = animal("frog");
    eng::GameObject* second = animal("frog");
    frames(1);
    touch(first);
    bar(first).setFillAmount(0.01f);
    bite();
    frames(50);
    touch(second);
    frames(50);
    EXPECT_NEAR(first->node().localPosition().y, -0.1f, 1e-5);
    EXPECT_NEAR(second->node().localPosition().y, -0.1f, 1e-5);
    EXPECT_EQ(bar(second).fillAmount(), 1);
    EXPECT_NE(second->getComponent<AnimalAI>(), nullptr);
    EXPECT_EQ(points(), Attack::kPointsPerKind);
}

}  // namespace
