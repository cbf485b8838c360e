/*
 * Decides when and where the goalkeeper dives and leaves the flight to the FlyingGoalkeeper on the
 * same object. After a kick, onPhysicsTick() waits out the level's reaction time, then aimFor()
 * predicts where the ball will cross his line. He decides once, and dived_ blocks another try
 * until Reset(). Contact with the shooter's ball is passed to the GoalDetector.
 */
#include "platform/kits/freekick/Goalkeeper.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/TypeBuilder.h"
#include "platform/kits/freekick/FlyingGoalkeeper.h"
#include "platform/kits/freekick/GoalDetector.h"
#include "platform/kits/freekick/GoalkeeperLevels.h"
#include "platform/kits/freekick/KickShooter.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"

namespace {

// Slower than this towards his line, the ball is not coming.
constexpr float kComing = 0.1f;

}  // namespace

ENG_DESCRIBE(Goalkeeper, t) {
    using K = Goalkeeper;
    t.field("centreHeight", &K::centreHeight).check(eng::notNegative, "a height of 0 or more");
    t.property<bool>("dived", &K::dived);
    t.property<eng::Vec3>("diveTarget", &K::diveTarget);
    t.property<int>("resets", &K::resets);
    t.op("Reset", &K::Reset);
}

Goalkeeper* Goalkeeper::inScene() { return eng::SceneSingleton<Goalkeeper>::get(); }

void Goalkeeper::onCreate() { eng::SceneSingleton<Goalkeeper>::registerNewest(*this); }

void Goalkeeper::onStart() {
    // Told once here; without a level he just stays on his line.
    if (!GoalkeeperLevels::inScene())
        engine().log().error(describe() + ": no GoalkeeperLevels in the scene; he will not dive");
}

void Goalkeeper::Reset() {
    // Clears only the decision and its timer; moving him back to his stance is FlyingGoalkeeper's
    // own Reset().
    dived_ = false;
    watching_ = false;
    sinceKick_ = 0;
    ++resets_;
}

bool Goalkeeper::aimFor(eng::Vec3 ball, eng::Vec3 velocity, float reach, eng::Vec3& target) const {
    const FlyingGoalkeeper& flyer = requireComponent<FlyingGoalkeeper>();
    const eng::Vec3 stance = flyer.stance();
    eng::Vec3 out = node().forward();  // towards the pitch
    out.y = 0;
    out = out.normalized();
    // The level direction along his line, at right angles to out.
    const eng::Vec3 side = eng::Vec3::cross(eng::Vec3::up(), out);
    const float gap = eng::Vec3::dot(ball - stance, out);
    const float closing = -eng::Vec3::dot(velocity, out);
    // The ball is level with him or behind, or hardly approaching. This also keeps the division
    // below away from zero.
    if (gap <= 0 || closing < kComing) return false;
    const float t = gap / closing;
    const eng::Vec3 g = engine().service<eng::Physics>().gravity();
    // A ball 11 away closing at 22 arrives after 0.5 s; gravity of -9.81 lowers it by about 1.23
    // in that time.
    const eng::Vec3 crossing = ball + velocity * t + g * (0.5f * t * t);
    const float across = eng::clampf(eng::Vec3::dot(crossing - stance, side), -reach, reach);
    // The height his centre must rise: a crossing 1.8 above the stance with centreHeight 1 gives
    // 0.8. A lower ball gives 0, so he never aims below his stance.
    const float up = eng::clampf(crossing.y - stance.y - centreHeight, 0, reach);
    target = stance + side * across + eng::Vec3::up() * up;
    return true;
}

void Goalkeeper::onPhysicsTick() {
    KickShooter* shooter = KickShooter::inScene();
    if (dived_ || !shooter || !shooter->kicked() || !shooter->ball) return;
    GoalkeeperLevels* levels = GoalkeeperLevels::inScene();
    if (!levels) return;
    const GoalkeeperLevel& level = levels->current();
    // The first tick that sees the kick starts the timer from zero.
    if (!watching_) {
        watching_ = true;
        sinceKick_ = 0;
    }
    sinceKick_ += engine().time().fixedDeltaTime;
    // With a reaction time of 0.25 and steps of 0.02 s, he acts on the 13th tick, at 0.26.
    if (sinceKick_ < level.reactionTime) return;
    eng::GameObject& ball = *shooter->ball;
    const auto* body = ball.getComponent<eng::PhysicsBody>();
    eng::Vec3 target;
    // Set before aiming, so a ball found not to be coming uses up his decision too and he stays
    // where he is.
    dived_ = true;
    // Without a PhysicsBody the velocity is zero, so aimFor() returns false and there is no dive.
    if (aimFor(ball.node().position(), body ? body->velocity : eng::Vec3{}, level.reach, target)) {
        diveTarget_ = target;
        requireComponent<FlyingGoalkeeper>().dive(target, level.diveSpeed);
    }
}

void Goalkeeper::onCollisionEnter(const eng::Collision& c) {
    KickShooter* shooter = KickShooter::inScene();
    if (!shooter || !c.gameObject || c.gameObject != shooter->ball.get()) return;
    GoalDetector::require().KeeperTouched();
}
