/*
 * Checks the slow motion near the goal and the camera that follows a kick. Slow motion watches the
 * kicked ball and lowers the engine's time scale within its radius, then restores it once the goal
 * detector has judged or Reset is called. The time scale belongs to the whole engine, so a pause
 * can change it meanwhile. A new turn needs the ball reset and the verdict cleared.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tests/unit/kits/FreeKickWorld.h"

namespace puppy_test {
namespace {

class SlowingDown : public FreeKickWorld {
protected:
    void SetUp() override {
        pitch();
        g = goal();
        s = shooter();
        slow = slowMotion();
        slow->radius = 8;
        slow->slowScale = 0.25f;
        frames(1);
    }
    // Frames until the kicked ball is within the slow motion's radius of the goal.
    void flyUntilNear() {
        // The cap of 200 frames stops a ball that never comes near from hanging the test.
        for (int i = 0; i < 200 && eng::Vec3::distance(ballAt(*s), {}) > slow->radius; ++i) frames(1);
    }
    GoalDetector* g = nullptr;
    KickShooter* s = nullptr;
    SlowMotion* slow = nullptr;
};

TEST_F(SlowingDown, NearTheGoalTimeRunsSlowUntilTheKickIsJudged) {
    kick(*s, 0, 10, 1);
    frames(3);
    EXPECT_EQ(engine.timeScale(), 1) << "far from the goal";
    flyUntilNear();
    // The loop ends as soon as the ball is inside, so one more frame lets the slow motion notice
    // it.
    frames(1);
    EXPECT_TRUE(slow->slowing());
    EXPECT_EQ(engine.timeScale(), 0.25f);
    // At a quarter of normal speed the rest of the flight takes about four times as many frames,
    // hence the larger cap.
    for (int i = 0; i < 400 && !g->judged; ++i) frames(1);
    ASSERT_TRUE(g->judged);
    frames(1);
    EXPECT_FALSE(slow->slowing());
    EXPECT_EQ(engine.timeScale(), 1);
}

TEST_F(SlowingDown, AResetEndsItAndAPauseSetMeanwhileIsKept) {
    kick(*s, 0, 10, 1);
    flyUntilNear();
    frames(1);
    ASSERT_TRUE(slow->slowing());
    slow->Reset();
    EXPECT_EQ(engine.timeScale(), 1);
    EXPECT_EQ(slow->resets(), 1);

    s->resetAt({0, 20});
    g->judged = false;
    frames(1);
    kick(*s, 0, 10, 1);
    flyUntilNear();
    frames(1);
    ASSERT_TRUE(slow->slowing());
    engine.setTimeScale(0);  // the pause panel
    // The scale is no longer the one slow motion set, so Reset must leave it alone; writing 1
    // would end the pause.
    slow->Reset();
    EXPECT_EQ(engine.timeScale(), 0);
}

TEST_F(SlowingDown, ABallResetBeforeItArrivesIsNotSlowed) {
    kick(*s, 0, 10, 1);
    frames(2);
    slow->Reset();
    s->resetAt({0, 5});  // within the radius, but not kicked
    g->judged = false;
    frames(5);
    EXPECT_FALSE(slow->slowing());
    EXPECT_EQ(engine.timeScale(), 1);
}

// ---------------------------------------------------------------- the kit camera

TEST_F(SlowingDown, TheCameraStandsBehindTheBallLookingAtTheGoalThenFollowsTheBall) {
    auto* cam = engine.createObject("KickCamera")->addComponent<KickCamera>();
    // A spot off the centre line tells a camera lined up with the goal from one that merely stands
    // further along z.
    s->resetAt({6, 24});
    cam->Reset();
    const eng::Vec3 ball = ballAt(*s), at = cam->node().position();
    // Behind: the ball lies between the camera and the goal, seen from above.
    eng::Vec3 toBall = ball - at, toGoal = eng::Vec3{} - at;
    toBall.y = toGoal.y = 0;
    // With heights removed, a dot product of 1 between unit vectors means that ball and goal lie
    // in the same direction from the camera.
    EXPECT_NEAR(eng::Vec3::dot(toBall.normalized(), toGoal.normalized()), 1, 1e-4);
    EXPECT_NEAR(std::hypot(toBall.x, toBall.z), cam->back, 1e-3);
    EXPECT_NEAR(at.y - ball.y, cam->height, 1e-4);
    // The camera looks at a point 1.2 above the ground in the goal, not at the origin itself.
    eng::Vec3 look = (eng::Vec3{0, 1.2f, 0} - at).normalized();
    EXPECT_NEAR(eng::Vec3::dot(cam->node().forward(), look), 1, 1e-4);
    EXPECT_EQ(cam->resets(), 1);

    frames(1);
    kick(*s, 0, 10, 1);
    frames(20);
    eng::Vec3 seen = (ballAt(*s) - cam->node().position()).normalized();
    EXPECT_NEAR(eng::Vec3::dot(cam->node().forward(), seen), 1, 1e-3) << "looks at the ball in flight";
    // The goal is at z 0, so following the ball lowers the camera's z.
    EXPECT_LT(cam->node().position().z, at.z - 3) << "went after it";
}

}  // namespace
}  // namespace puppy_test
