/*
 * Checks how a free kick is lined up and struck, by direct calls, by keys and by swiping. Aim,
 * lift and power collect on the shooter until Kick turns them into a velocity on the ball's body,
 * which is kinematic until then. A turn allows one kick, and a reset puts the ball on a new spot
 * and opens the next turn. The goal stands at the origin, and the two angle helpers convert the
 * resulting velocity back into degrees for comparison.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "platform/ui/PointerEvent.h"
#include "tests/unit/kits/FreeKickWorld.h"

namespace puppy_test {
namespace {

using eng::Vec3;

// Degrees the ball's flight turns right of the line from the ball to the goal, seen by the kicker.
float aimOf(Vec3 from, Vec3 velocity) {
    Vec3 toGoal = Vec3{} - from;
    float goalYaw = std::atan2(toGoal.x, toGoal.z), flightYaw = std::atan2(velocity.x, velocity.z);
    float d = (flightYaw - goalYaw) * eng::kRad2Deg;
    // Two yaws can differ by nearly a full circle although the directions are close. From a ball
    // at x 0 the goal lies at 180, and a flight 6 degrees to the right has yaw -174: the
    // difference of -354 becomes 6.
    return d > 180 ? d - 360 : (d < -180 ? d + 360 : d);
}
float liftOf(Vec3 v) { return std::atan2(v.y, std::hypot(v.x, v.z)) * eng::kRad2Deg; }

class Shooting : public FreeKickWorld {
protected:
    void SetUp() override {
        pitch();
        goal();
        // The spot is off to one side, so aiming at the goal differs from aiming straight down the
        // z axis.
        s = shooter({5, kBallRadius, 20});
        frames(1);
    }
    eng::PhysicsBody& body() const { return *s->ball->getComponent<eng::PhysicsBody>(); }
    KickShooter* s = nullptr;
};

TEST_F(Shooting, ANewTurnRestsTheBallOnItsSpotUntilTheKick) {
    // A ball in flight gives the reset a position, a velocity and a kicked state to undo.
    kick(*s, 5, 10, 1);
    seconds(0.5);
    s->resetAt({-4, 25});
    EXPECT_EQ(ballAt(*s), (Vec3{-4, kBallRadius, 25}));
    EXPECT_EQ(s->spot(), (eng::Vec2{-4, 25}));
    EXPECT_TRUE(body().isKinematic);
    EXPECT_FALSE(s->kicked());
    EXPECT_EQ(s->resets(), 1);
    EXPECT_EQ(s->aim, 0);
    EXPECT_EQ(s->power, 0);
    seconds(1);
    EXPECT_EQ(ballAt(*s), (Vec3{-4, kBallRadius, 25})) << "it waits for the kick";
}

TEST_F(Shooting, RandomSpotsFallInsideTheArea) {
    s->spotMin = {-6, 18};
    s->spotMax = {8, 26};
    std::set<float> xs;
    for (int i = 0; i < 40; ++i) {
        s->resetRandom();
        eng::Vec2 at = s->spot();
        EXPECT_GE(at.x, -6);
        EXPECT_LE(at.x, 8);
        // The spot is a ground position, so its second coordinate is the world's z.
        EXPECT_GE(at.y, 18);
        EXPECT_LE(at.y, 26);
        EXPECT_EQ(ballAt(*s), (Vec3{at.x, kBallRadius, at.y}));
        xs.insert(at.x);
    }
    // Forty draws should hardly ever repeat; a generator stuck on a few values would fail here.
    EXPECT_GT(xs.size(), 30u);
}

TEST_F(Shooting, AKickFliesAtTheAimLiftAndPowerLinedUp) {
    const Vec3 from = ballAt(*s);
    kick(*s, 6, 12, 0.5f);
    Vec3 v = body().velocity;
    EXPECT_FALSE(body().isKinematic);
    EXPECT_NEAR(aimOf(from, v), 6, 0.05);
    EXPECT_NEAR(liftOf(v), 12, 0.05);
    // Half power lies midway between the two speeds. With 10 and 30 that is 20, and the lift of 12
    // degrees leaves about 19.56 of it along the ground.
    EXPECT_NEAR(std::hypot(v.x, v.z), (s->minSpeed + s->maxSpeed) / 2 * std::cos(12 * eng::kDeg2Rad), 0.05);
}

TEST_F(Shooting, OneKickATurn) {
    kick(*s, 0, 10, 1);
    frames(1);
    Vec3 v = body().velocity;
    kick(*s, 15, 30, 0);
    // No frame runs since the velocity was read, so an ignored kick leaves it exactly equal.
    EXPECT_EQ(body().velocity, v);
}

TEST_F(Shooting, TheKickKeyChargesWhileHeldAndKicksWhenLetGo) {
    engine.input().setKeyboardAxis("Horizontal", 1);
    frames(10);  // 0.2 s at 30 degrees a second
    engine.input().clearKeyboardAxis("Horizontal");
    engine.input().press("Space");
    frames(25);  // half the charge time
    EXPECT_FALSE(s->kicked());
    EXPECT_NEAR(s->power, 0.5f, 1e-3);
    engine.input().release("Space");
    frames(1);
    EXPECT_TRUE(s->kicked());
    frames(1);
    EXPECT_NEAR(aimOf({5, 0, 20}, body().velocity), 6, 0.05);
    Vec3 v = body().velocity;
    // The ball has been in flight by now and gravity changes its speed, hence the wider tolerance.
    // The aim check can stay tight because gravity does not turn the heading.
    EXPECT_NEAR(v.length(), (s->minSpeed + s->maxSpeed) / 2, 0.3);
}

TEST_F(Shooting, AimAndLiftStayWithinTheirLimits) {
    s->maxAim = 10;
    engine.input().setStickAxis("Horizontal", -1);
    engine.input().setStickAxis("Vertical", 1);
    // At 30 degrees a second this would reach 90, far beyond the limit of 10.
    seconds(3);
    EXPECT_EQ(s->aim, -10);
    EXPECT_EQ(s->lift, s->maxLift);
}

TEST_F(Shooting, ASwipeAimsLiftsAndKicksWithItsLength) {
    eng::GameObject& o = s->gameObject();
    eng::deliverPointer(o, eng::PointerPhase::BeginDrag, {});
    eng::deliverPointer(o, eng::PointerPhase::Drag, {{}, {60, 80}});
    eng::deliverPointer(o, eng::PointerPhase::Drag, {{}, {20, 40}});
    EXPECT_FALSE(s->kicked());
    // The two drags add up to (80, 120), and a tenth of that gives aim 8 and lift 12. The length
    // of the sum is about 144.2, so the power is about 0.36.
    EXPECT_NEAR(s->aim, 8, 1e-4);
    EXPECT_NEAR(s->lift, 12, 1e-4);
    EXPECT_NEAR(s->power, std::hypot(80.0f, 120.0f) / 400, 1e-4);
    eng::deliverPointer(o, eng::PointerPhase::EndDrag, {});
    EXPECT_TRUE(s->kicked());
}

TEST_F(Shooting, ATapIsNoKick) {
    eng::GameObject& o = s->gameObject();
    eng::deliverPointer(o, eng::PointerPhase::BeginDrag, {});
    // The drag ends without any movement in between, so there is no length to kick with.
    eng::deliverPointer(o, eng::PointerPhase::EndDrag, {});
    EXPECT_FALSE(s->kicked());
}

TEST_F(FreeKickWorld, AShooterWithoutABallOrAGoalSaysSo) {
    KickShooter* s = engine.createObject("Shooter")->addComponent<KickShooter>();
    frames(1);
    EXPECT_TRUE(logHas("KickShooter on Shooter: no ball")) << logText();
    EXPECT_THROW(s->Kick(), eng::Fault);
    KickShooter* t = shooter();
    EXPECT_THROW(t->Kick(), eng::Fault) << "no goal to aim at";
    // The failed kick must not use up the turn.
    EXPECT_FALSE(t->kicked());
}

}  // namespace
}  // namespace puppy_test
