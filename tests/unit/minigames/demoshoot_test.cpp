/*
 * Tests the practice screen, DemoShoot, together with the goal, keeper, ball, camera and optional
 * wall it drives. build() puts the parts in place and attaches the screen last; a frame then
 * brings the starting level into force. From there the tests call the difficulty operations,
 * switch the wall kick or ask for a new turn, and read the parts' reset and placement counters to
 * see which of them the screen reached.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "minigames/DemoShoot.h"
#include "tests/unit/kits/FreeKickWorld.h"

namespace puppy_test {
namespace {

using eng::Vec3;

// The practice screen over a whole kit; the wall only when asked.
class Practice : public FreeKickWorld {
protected:
    void build(bool withWall, int initialLevel = 5, bool wallKick = false) {
        pitch();
        g = goal();
        k = keeper();
        l = levels(1);
        s = shooter();
        slow = slowMotion();
        cam = engine.createObject("KickCamera")->addComponent<KickCamera>();
        // w stays null without a wall, so tests that call build(false) must not touch it.
        if (withWall) w = wall();
        panel = object("ModePanel");
        auto* o = make("Practice");
        demo = add<DemoShoot>(o);
        demo->ModePanel = panel;
        demo->initialGKLevel = initialLevel;
        // Written before attach(), as scene data would be, so the screen starts with the choice
        // made; unlike setIsWallKick(), this leaves the wall itself switched off.
        if (wallKick) write(*demo, "IsWallKick", true);
        engine.attach(*o);
    }
    GoalDetector* g = nullptr;
    Keeper k{};
    GoalkeeperLevels* l = nullptr;
    KickShooter* s = nullptr;
    SlowMotion* slow = nullptr;
    KickCamera* cam = nullptr;
    DefensiveWall* w = nullptr;
    eng::GameObject* panel = nullptr;
    DemoShoot* demo = nullptr;
};

TEST_F(Practice, TheStartingLevelIsSetAtTheEndOfTheFirstFrame) {
    build(false, 9);
    EXPECT_EQ(DemoShoot::share(), demo);
    // Still the level that levels(1) set up: attaching alone does not apply initialGKLevel.
    EXPECT_EQ(l->level(), 1);
    frames(1);
    EXPECT_EQ(l->level(), 9);
    EXPECT_TRUE(panel->activeSelf()) << "the panel waits for a choice";
}

struct Choice {
    const char* name;  // the operation the panel's button calls
    int level;
};
void PrintTo(const Choice& c, std::ostream* os) { *os << c.name; }

class Difficulty : public Practice, public ::testing::WithParamInterface<Choice> {};

TEST_P(Difficulty, SetsTheKeepersLevelRemembersItAndHidesThePanel) {
    // Starting from 9, Easy and Hard must change the level, while Medium picks the one already in
    // force and must still hide the panel.
    build(false, 9);
    frames(1);
    ASSERT_TRUE(eng::callOperation(*demo, GetParam().name, json()));
    EXPECT_EQ(l->level(), GetParam().level);
    EXPECT_EQ(demo->initialGKLevel, GetParam().level);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(logHas("no level"));
}

INSTANTIATE_TEST_SUITE_P(Practice, Difficulty,
                         ::testing::Values(Choice{"Easy", 5}, Choice{"Medium", 9}, Choice{"Hard", 13}),
                         [](const auto& p) { return p.param.name; });

TEST_F(Practice, ANewTurnAtTheSameSpotResetsEveryPartAndPlacesTheWallAgain) {
    build(true);
    frames(1);
    s->resetAt({4, 22});
    demo->setIsWallKick(true);
    // Counted after the switch, so a placement made by setIsWallKick() is not part of the later
    // sum.
    const int placed = w->placements();
    kick(*s, 8, 10, 1);
    seconds(3);
    ASSERT_TRUE(g->judged);
    w->placeFor({0, 0, 30});  // moved away meanwhile: the turn must put it back
    demo->OnClick_NewTurnSamePosition();
    EXPECT_EQ(ballAt(*s), (Vec3{4, kBallRadius, 22}));
    EXPECT_FALSE(s->kicked());
    EXPECT_FALSE(g->judged);
    // One reset from resetAt() above and one from the turn; the other parts count only the turn's.
    EXPECT_EQ(s->resets(), 2);
    EXPECT_EQ(slow->resets(), 1);
    EXPECT_EQ(k.flyer->resets(), 1);
    EXPECT_EQ(k.brain->resets(), 1);
    EXPECT_EQ(cam->resets(), 1);
    EXPECT_EQ(k.object->node().position(), k.flyer->stance());
    EXPECT_TRUE(w->on());
    EXPECT_EQ(w->placedFor(), ballAt(*s));
    // Two more: the move to z = 30 by hand and the turn's own placing.
    EXPECT_EQ(w->placements(), placed + 2);
}

TEST_F(Practice, ANewTurnAtARandomSpotPlacesTheWallForTheNewSpot) {
    build(true);
    frames(1);
    demo->setIsWallKick(true);
    const Vec3 before = ballAt(*s);
    demo->OnClick_NewTurnRandomPosition();
    EXPECT_NE(ballAt(*s), before);
    EXPECT_EQ(w->placedFor(), ballAt(*s));
    // Height 0 replaces the ball's radius, so the 9.15 is measured along the ground.
    EXPECT_NEAR(eng::Vec3::distance(w->node().position(), {ballAt(*s).x, 0, ballAt(*s).z}), 9.15f, 1e-3);
}

TEST_F(Practice, TheWallSwitchedOffIsHiddenAtOnceAndStaysHiddenForTheNextTurn) {
    build(true);
    frames(1);
    demo->setIsWallKick(true);
    ASSERT_TRUE(w->players->activeInHierarchy());
    const int placed = w->placements();
    demo->setIsWallKick(false);
    EXPECT_FALSE(w->players->activeInHierarchy());
    EXPECT_EQ(w->placements(), placed) << "an unused wall is not placed";
    demo->OnClick_NewTurnRandomPosition();
    EXPECT_FALSE(w->on());
    EXPECT_FALSE(w->players->activeInHierarchy());
    EXPECT_EQ(w->placements(), placed);
}

TEST_F(Practice, AWallKickSetByTheSceneStartsWithTheWallOffAndShowsItAtTheFirstTurn) {
    build(true, 5, true);
    frames(1);
    EXPECT_TRUE(demo->IsWallKick());
    EXPECT_FALSE(w->players->activeInHierarchy());
    EXPECT_EQ(logText(), "");
    demo->OnClick_NewTurnSamePosition();
    EXPECT_TRUE(w->players->activeInHierarchy());
    EXPECT_EQ(w->placedFor(), ballAt(*s));
}

TEST_F(Practice, WithoutAWallTurnsStillWorkButSwitchingItIsAFault) {
    build(false);
    frames(1);
    demo->OnClick_NewTurnSamePosition();
    EXPECT_EQ(s->resets(), 1);
    EXPECT_EQ(cam->resets(), 1) << "the steps after the wall's still ran";
    EXPECT_EQ(logText(), "");
    // The flag must be stored before the wall is asked for, since the throw does not undo it.
    EXPECT_THROW(demo->setIsWallKick(true), eng::Fault);
    EXPECT_TRUE(demo->IsWallKick()) << "the choice is kept all the same";
}

}  // namespace
}  // namespace puppy_test
