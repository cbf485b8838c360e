/*
 * Compares the ball's distance to the goal with radius on every tick, and changes the engine's
 * time scale when the ball enters or leaves. slowing_ records that the slowdown came from here, so
 * end() knows whether there is one to undo. Reset and deactivation go through the same end().
 */
#include "platform/kits/freekick/SlowMotion.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/TypeBuilder.h"
#include "platform/kits/freekick/GoalDetector.h"
#include "platform/kits/freekick/KickShooter.h"

ENG_DESCRIBE(SlowMotion, t) {
    using S = SlowMotion;
    t.field("radius", &S::radius).check(eng::notNegative, "a distance of 0 or more");
    t.field("slowScale", &S::slowScale).check(eng::positive, "a time scale above 0");
    t.property<bool>("slowing", &S::slowing);
    t.property<int>("resets", &S::resets);
    t.op("Reset", &S::Reset);
}

SlowMotion* SlowMotion::inScene() { return eng::SceneSingleton<SlowMotion>::get(); }

void SlowMotion::onCreate() { eng::SceneSingleton<SlowMotion>::registerNewest(*this); }

void SlowMotion::end() {
    if (!slowing_) return;
    slowing_ = false;
    // Compared with slowScale first: if a pause has set the scale to 0 meanwhile, it stays 0.
    if (engine().timeScale() == slowScale) engine().setTimeScale(1);
}

void SlowMotion::Reset() {
    end();
    ++resets_;
}

void SlowMotion::onDeactivate() { end(); }

void SlowMotion::onTick() {
    KickShooter* shooter = KickShooter::inScene();
    GoalDetector* goal = GoalDetector::inScene();
    bool near = false;
    if (shooter && goal && shooter->ball && shooter->kicked() && !goal->judged)
        near = eng::Vec3::distance(shooter->ball->node().position(), goal->node().position()) <= radius;
    if (near && !slowing_) {
        // Set only on the tick of entry, so a scale changed by others while the ball is near is
        // not overwritten.
        slowing_ = true;
        engine().setTimeScale(slowScale);
    } else if (!near) {
        end();
    }
}
