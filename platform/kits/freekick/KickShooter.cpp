/*
 * Runs the turns of a free kick: resetAt puts the ball at rest, input shapes aim, lift and power,
 * and Kick turns these into a velocity. Keys and swipes write the same three fields and end in the
 * same Kick. Once kicked_ is set, both kinds of input are ignored until the next resetAt clears
 * it.
 */
#include "platform/kits/freekick/KickShooter.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/TypeBuilder.h"
#include "platform/kits/freekick/GoalDetector.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/PointerEvent.h"

namespace {

constexpr float kRegulationBallRadius = 0.11f;

bool finiteSpot(eng::Vec2 v) { return eng::finite(v); }

}  // namespace

ENG_DESCRIBE(KickShooter, t) {
    using S = KickShooter;
    t.field("ball", &S::ball);
    t.field("spotMin", &S::spotMin).check(finiteSpot, "finite [x, z]");
    t.field("spotMax", &S::spotMax).check(finiteSpot, "finite [x, z]");
    t.field("groundHeight", &S::groundHeight).check(eng::finite, "a finite height");
    t.field("minSpeed", &S::minSpeed).check(eng::notNegative, "a speed of 0 or more");
    t.field("maxSpeed", &S::maxSpeed).check(eng::notNegative, "a speed of 0 or more");
    t.field("maxAim", &S::maxAim).check(eng::notNegative, "an angle of 0 or more");
    t.field("maxLift", &S::maxLift).check(eng::notNegative, "an angle of 0 or more");
    t.field("aimSpeed", &S::aimSpeed).check(eng::notNegative, "a turn rate of 0 or more");
    t.field("chargeSeconds", &S::chargeSeconds).check(eng::positive, "a time above 0");
    t.field("kickKey", &S::kickKey);
    t.field("dragDegreesPerPixel", &S::dragDegreesPerPixel).check(eng::notNegative, "0 or more");
    t.field("fullPowerPixels", &S::fullPowerPixels).check(eng::positive, "a length above 0");
    t.field("aim", &S::aim).check(eng::finite, "a finite angle");
    t.field("lift", &S::lift).check(eng::finite, "a finite angle");
    t.field("power", &S::power).check(eng::finite, "a finite power");
    t.property<eng::Vec2>("spot", &S::spot);
    t.property<bool>("kicked", &S::kicked);
    t.property<int>("resets", &S::resets);
    t.op("Kick", &S::Kick);
    t.op("NewTurn", &S::NewTurn);
}

KickShooter* KickShooter::inScene() { return eng::SceneSingleton<KickShooter>::get(); }

void KickShooter::onCreate() { eng::SceneSingleton<KickShooter>::registerNewest(*this); }

void KickShooter::onStart() {
    if (!ball) {
        engine().log().error(describe() + ": no ball");
        return;
    }
    // The ball waits where the scene put it until the first turn moves it.
    eng::Vec3 p = ball->node().position();
    // Flat positions are kept in a Vec2 throughout this class: its y holds the world z. This does
    // not count as a turn, so resets stays 0 until the first resetAt.
    spot_ = {p.x, p.z};
    if (auto* body = ball->getComponent<eng::PhysicsBody>()) body->isKinematic = true;
}

float KickShooter::ballRadius() const {
    eng::GameObject& b = requireBall();
    // Only the x scale is used, which fits a ball scaled evenly: radius 0.5 at scale 0.22 gives
    // 0.11.
    if (auto* sphere = b.getComponent<eng::SphereCollider>()) return sphere->radius * b.node().lossyScale().x;
    return kRegulationBallRadius;
}

void KickShooter::resetRandom() {
    eng::Random& r = engine().random();
    // The smaller and larger value are picked per axis, so the two corners may be given in either
    // order.
    float x = r.range(std::fmin(spotMin.x, spotMax.x), std::fmax(spotMin.x, spotMax.x));
    float z = r.range(std::fmin(spotMin.y, spotMax.y), std::fmax(spotMin.y, spotMax.y));
    resetAt({x, z});
}

void KickShooter::resetAt(eng::Vec2 at) {
    eng::GameObject& b = requireBall();
    eng::PhysicsBody& body = b.requireComponent<eng::PhysicsBody>();
    body.isKinematic = true;
    body.velocity = {};
    // The node is the ball's centre, so it is raised by the radius to touch the pitch: ground at 0
    // and radius 0.11 give y 0.11.
    b.node().setPosition({at.x, groundHeight + ballRadius(), at.y});
    b.node().setRotation(eng::Quat::identity());
    spot_ = at;
    kicked_ = false;
    charging_ = false;
    swipe_ = {};
    // Aim and power start afresh each turn, but lift keeps the value last lined up.
    aim = 0;
    power = 0;
    ++resets_;
}

eng::Vec3 KickShooter::kickDirection() const {
    eng::Vec3 from = requireBall().node().position();
    eng::Vec3 toGoal = GoalDetector::require().node().position() - from;
    // The goal's height must not tilt the kick; lift alone sets the upward angle.
    toGoal.y = 0;
    toGoal = toGoal.normalized();
    // With ball and goal at the same x and z there is no line between them, so world forward
    // stands in.
    if (toGoal.lengthSquared() == 0) toGoal = eng::Vec3::forward();
    // Clamped here as well as in clampAim, because aim and lift are open fields that may be set
    // and kicked without passing through it.
    eng::Vec3 flat = eng::Quat::angleAxis(eng::clampf(aim, -maxAim, maxAim), eng::Vec3::up()) * toGoal;
    float up = eng::clampf(lift, 0, maxLift) * eng::kDeg2Rad;
    // The two parts are perpendicular unit vectors, so weighting them by cosine and sine keeps the
    // length at 1. A lift of 30 degrees gives 0.87 along the ground and 0.5 up.
    return flat * std::cos(up) + eng::Vec3::up() * std::sin(up);
}

void KickShooter::Kick() {
    if (kicked_) return;
    eng::GameObject& b = requireBall();
    eng::PhysicsBody& body = b.requireComponent<eng::PhysicsBody>();
    eng::Vec3 direction = kickDirection();
    body.isKinematic = false;
    // With the default speeds, power 0.5 gives 21 m/s; the clamp keeps a power set from outside
    // within minSpeed and maxSpeed.
    body.velocity = direction * eng::lerpf(minSpeed, maxSpeed, eng::clamp01(power));
    kicked_ = true;
    charging_ = false;
}

void KickShooter::clampAim() {
    aim = eng::clampf(aim, -maxAim, maxAim);
    lift = eng::clampf(lift, 0, maxLift);
    power = eng::clamp01(power);
}

float KickShooter::axis(const std::string& name) const {
    eng::Input& in = engine().input();
    // The keyboard counts only while the stick rests at exactly 0; the two are not added together.
    float stick = in.stickAxis(name);
    return eng::clampf(stick != 0 ? stick : in.keyboardAxis(name), -1, 1);
}

void KickShooter::onTick() {
    if (kicked_ || !ball) return;
    const float dt = engine().time().deltaTime;
    aim += axis("Horizontal") * aimSpeed * dt;
    lift += axis("Vertical") * aimSpeed * dt;
    eng::Input& in = engine().input();
    if (in.key(kickKey)) {
        // A fresh press starts the charge from nothing.
        if (!charging_) power = 0;
        charging_ = true;
        // With chargeSeconds 1, holding the key for half a second gives power 0.5. clampAim stops
        // it at 1, so holding on longer keeps full power.
        power += dt / chargeSeconds;
    }
    clampAim();
    // charging_ still set with the key up means it was let go since the last tick. This comes
    // after clampAim, so the kick uses this tick's final values.
    if (charging_ && !in.key(kickKey)) Kick();
}

void KickShooter::onBeginDrag(const eng::PointerEvent&) {
    if (kicked_) return;
    swipe_ = {};
}

void KickShooter::onDrag(const eng::PointerEvent& e) {
    if (kicked_) return;
    // The deltas add up to the vector from the start of the swipe to the pointer, so dragging back
    // lowers the power again.
    swipe_ = swipe_ + e.delta;
    aim = swipe_.x * dragDegreesPerPixel;
    lift = swipe_.y * dragDegreesPerPixel;
    // With the defaults, a swipe of (100, 200) pixels gives aim 10, lift 20 and power 224/400 =
    // 0.56. These replace whatever the keys had lined up.
    power = swipe_.length() / fullPowerPixels;
    clampAim();
}

// A swipe whose deltas cancel out has length 0 too, and like a tap leaves the ball on its spot.
void KickShooter::onEndDrag(const eng::PointerEvent&) {
    // A tap is no kick.
    if (kicked_ || swipe_.length() == 0) return;
    Kick();
}
