/*
 * Works out from the ball, its spot and the goal where the camera should stand, then moves the
 * node there. The late tick covers only a share of the way, while Reset jumps the whole of it.
 * Both go through wanted(), and leave the node alone when it returns false.
 */
#include "platform/kits/freekick/KickCamera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/TypeBuilder.h"
#include "platform/kits/freekick/GoalDetector.h"
#include "platform/kits/freekick/KickShooter.h"

namespace {

// The camera looks at the goal this high up: at the middle of the mouth.
constexpr float kGoalLookHeight = 1.2f;

}  // namespace

ENG_DESCRIBE(KickCamera, t) {
    using C = KickCamera;
    t.field("back", &C::back).check(eng::notNegative, "a distance of 0 or more");
    t.field("height", &C::height).check(eng::finite, "a finite height");
    t.field("follow", &C::follow).check(eng::notNegative, "a rate of 0 or more");
    t.property<int>("resets", &C::resets);
    t.op("Reset", &C::Reset);
}

KickCamera* KickCamera::inScene() { return eng::SceneSingleton<KickCamera>::get(); }

void KickCamera::onCreate() { eng::SceneSingleton<KickCamera>::registerNewest(*this); }

bool KickCamera::wanted(eng::Vec3& at, eng::Vec3& lookAt) const {
    KickShooter* shooter = KickShooter::inScene();
    GoalDetector* goal = GoalDetector::inScene();
    if (!shooter || !goal || !shooter->ball) return false;
    const eng::Vec3 ball = shooter->ball->node().position();
    const eng::Vec3 goalAt = goal->node().position() + eng::Vec3::up() * kGoalLookHeight;
    // Behind the spot, so that the line to the goal runs through the ball.
    eng::Vec3 spot{shooter->spot().x, ball.y, shooter->spot().y};
    // Taken from the spot and not from the flying ball, so the camera's side stays the same
    // through the flight, even once the ball is past the goal line.
    eng::Vec3 away = spot - goal->node().position();
    // Flattened so that back is measured along the ground; height is added on its own.
    away.y = 0;
    away = away.normalized();
    at = ball + away * back + eng::Vec3::up() * height;
    lookAt = shooter->kicked() ? ball : goalAt;
    return true;
}

void KickCamera::Reset() {
    // Counted before the early return, so a reset without ball or goal still shows in resets.
    ++resets_;
    eng::Vec3 at, lookAt;
    if (!wanted(at, lookAt)) return;
    node().setPosition(at);
    node().lookAt(lookAt);
}

void KickCamera::onLateTick() {
    eng::Vec3 at, lookAt;
    if (!wanted(at, lookAt)) return;
    // The exponential makes the glide independent of the frame rate. With follow 4, one frame of
    // 0.25 s leaves e^-1 = 0.37 of the way, and two frames of 0.125 s leave the same. A follow of
    // 0 gives share 0, and the camera stays where it is.
    const float share = 1 - std::exp(-follow * engine().time().deltaTime);
    node().setPosition(eng::Vec3::lerp(node().position(), at, share));
    node().lookAt(lookAt);
}
