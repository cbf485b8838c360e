/*
 * Follows the kicked ball in the goal's frame and gives one verdict for each kick. Every physics
 * tick compares the ball with its place one step earlier to find a crossing or a rebound, and
 * otherwise waits for the time limit. KeeperTouched() only sets a flag that later ticks read;
 * judge() stores the verdict and fires the event. A new turn number from KickShooter resets the
 * watch, but judged has to be cleared from outside.
 */
#include "platform/kits/freekick/GoalDetector.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/TypeBuilder.h"
#include "platform/kits/freekick/KickShooter.h"

ENG_DESCRIBE(GoalDetector, t) {
    using G = GoalDetector;
    t.field("width", &G::width).check(eng::positive, "a width above 0");
    t.field("height", &G::height).check(eng::positive, "a height above 0");
    t.field("judgeSeconds", &G::judgeSeconds).check(eng::positive, "a time above 0");
    t.field("judged", &G::judged);
    t.field("onGoal", &G::onGoal);
    t.field("onSaved", &G::onSaved);
    t.field("onMissed", &G::onMissed);
    t.property<KickResult>("result", &G::result);
    t.property<int>("judgements", &G::judgements);
    t.op("KeeperTouched", &G::KeeperTouched);
}

GoalDetector* GoalDetector::inScene() { return eng::SceneSingleton<GoalDetector>::get(); }

GoalDetector& GoalDetector::require() {
    GoalDetector* g = inScene();
    if (!g) throw eng::Fault("no GoalDetector in the scene");
    return *g;
}

void GoalDetector::onCreate() { eng::SceneSingleton<GoalDetector>::registerNewest(*this); }

bool GoalDetector::judge(KickResult r) {
    KickShooter* shooter = KickShooter::inScene();
    if (judged || !shooter || !shooter->kicked()) return false;
    // Set before the events fire, so a handler that calls judge() again gets false.
    judged = true;
    result_ = r;
    ++judgements_;
    switch (r) {
        case KickResult::Goal:
            onGoal.fire();
            break;
        case KickResult::Saved:
            onSaved.fire();
            break;
        default:
            onMissed.fire();
            break;
    }
    return true;
}

void GoalDetector::KeeperTouched() {
    KickShooter* shooter = KickShooter::inScene();
    if (shooter && shooter->kicked()) touched_ = true;
}

void GoalDetector::onPhysicsTick() {
    KickShooter* shooter = KickShooter::inScene();
    if (!shooter || !shooter->ball || !shooter->kicked()) {
        // Forgotten, so that the next kick's first step is not compared with an old position.
        havePrevious_ = false;
        return;
    }
    if (shooter->turn() != turn_) {
        turn_ = shooter->turn();
        flying_ = 0;
        touched_ = false;
        havePrevious_ = false;
    }
    if (judged) return;
    const float r = shooter->ballRadius();
    const KickResult otherwise = touched_ ? KickResult::Saved : KickResult::Missed;
    // In the goal's frame: x along the line, y up, z out onto the pitch.
    eng::Vec3 now = node().inverseTransformPoint(shooter->ball->node().position());
    // The whole ball is over once its centre is a radius behind the line, at z below -r.
    if (havePrevious_ && previous_.z >= -r && now.z < -r) {
        // Where it crossed, between this step and the last, once wholly over the line.
        float t = (previous_.z + r) / (previous_.z - now.z);
        eng::Vec3 at = eng::Vec3::lerp(previous_, now, t);
        // x is measured from the middle of the goal, so a width of 7.32 allows 3.66 to each side.
        bool inside = std::fabs(at.x) <= width / 2 && at.y <= height;
        judge(inside ? KickResult::Goal : otherwise);
    } else if (touched_ && havePrevious_ && now.z > previous_.z) {
        judge(KickResult::Saved);
    }
    previous_ = now;
    havePrevious_ = true;
    flying_ += engine().time().fixedDeltaTime;
    if (!judged && flying_ >= judgeSeconds) judge(otherwise);
}
