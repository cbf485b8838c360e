/*
 * Moves the goalkeeper's node through a dive, one physics step at a time. dive() starts Flying,
 * onPhysicsTick() goes on to Falling at the target and to Down at stance height, and Reset()
 * returns him from whichever phase he is in to the stance that onStart() recorded.
 */
#include "platform/kits/freekick/FlyingGoalkeeper.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Physics.h"

ENG_DESCRIBE(FlyingGoalkeeper, t) {
    using F = FlyingGoalkeeper;
    t.property<bool>("flying", &F::flying);
    t.property<eng::Vec3>("stance", &F::stance);
    t.property<int>("resets", &F::resets);
    t.op("Reset", &F::Reset);
}

FlyingGoalkeeper* FlyingGoalkeeper::inScene() { return eng::SceneSingleton<FlyingGoalkeeper>::get(); }

void FlyingGoalkeeper::onCreate() { eng::SceneSingleton<FlyingGoalkeeper>::registerNewest(*this); }

void FlyingGoalkeeper::onStart() {
    stance_ = node().position();
    stanceRotation_ = node().rotation();
}

void FlyingGoalkeeper::Reset() {
    phase_ = Phase::Standing;
    node().setPosition(stance_);
    node().setRotation(stanceRotation_);
    ++resets_;
}

void FlyingGoalkeeper::dive(eng::Vec3 target, float speed) {
    target_ = target;
    speed_ = speed;
    // Reset() leaves the last fall's speed in place, so it is cleared here.
    fallSpeed_ = 0;
    phase_ = Phase::Flying;
}

void FlyingGoalkeeper::onPhysicsTick() {
    const float dt = engine().time().fixedDeltaTime;
    eng::Vec3 at = node().position();
    if (phase_ == Phase::Flying) {
        eng::Vec3 left = target_ - at;
        float step = speed_ * dt;
        // At speed 5 and a step of 0.02 s he covers 0.1; with that or less left he is put exactly
        // on the target, so he cannot overshoot.
        if (left.length() <= step) {
            node().setPosition(target_);
            phase_ = Phase::Falling;
        } else {
            node().setPosition(at + left.normalized() * step);
        }
    } else if (phase_ == Phase::Falling) {
        // Gravity's y is negative when it pulls down, so it is negated to make a fall speed that
        // grows.
        fallSpeed_ += -engine().service<eng::Physics>().gravity().y * dt;
        // He lands where he came down, and lies there until the next turn.
        at.y -= fallSpeed_ * dt;
        if (at.y <= stance_.y) {
            at.y = stance_.y;
            phase_ = Phase::Down;
        }
        node().setPosition(at);
    }
}
