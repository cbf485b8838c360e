/*
 * Spawns copies of character templates on a random timer. onStart() hands out the controllers on
 * the templates themselves, and onTick() calls spawn() once timeCounter has passed randomTime;
 * spawn() then draws the next wait and restarts the count.
 */
#include "player/SPAWNER.h"

#include <cmath>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Fault.h"
#include "platform/core/TypeBuilder.h"

ENG_DESCRIBE(SPAWNER, t) {
    using S = SPAWNER;
    t.field("characters", &S::characters);
    t.field("F_anim", &S::F_anim);
    t.field("M_anim", &S::M_anim);
    t.field("randomTime", &S::randomTime).readOnly();
    t.field("timeCounter", &S::timeCounter).readOnly();
    t.field("deviation", &S::deviation);
}

namespace {

constexpr int kShortestWait = 1;
constexpr int kLongestWait = 3;

}  // namespace

// The middle template keeps its own controller, and the last one, never copied, is left alone.
void SPAWNER::onStart() {
    const int n = int(characters.size());
    const int h = n / 2;
    // With five templates h is 2: 0 and 1 take F_anim, 2 is skipped, 3 takes M_anim and 4 is never
    // reached.
    for (int k = 0; k + 1 < n; ++k) {
        if (k == h) continue;
        eng::guarded(this, "start: controller of characters[" + std::to_string(k) + "]", [&] {
            characters[size_t(k)].require().requireComponent<eng::Animator>().controller = k < h ? F_anim : M_anim;
        });
    }
}

void SPAWNER::onTick() {
    // Both values start at 0 and the test is strict, so the first copy comes on the first frame
    // after some time has been counted.
    if (timeCounter > randomTime) spawn();
    timeCounter += engine().time().deltaTime;
}

void SPAWNER::spawn() {
    const int n = int(characters.size());
    if (n < 2) {
        if (!toldTooFew_)
            engine().log().error(describe() + ": characters has " + std::to_string(n) +
                                 " templates; the last is never copied, so nothing is spawned");
        toldTooFew_ = true;
        return;
    }
    eng::Random& random = engine().random();
    // The upper bound is exclusive: four templates give 0 to 2, never the last.
    const int r = random.range(0, n - 1);
    const eng::Node& n0 = node();
    const eng::Vec3 at = n0.position() + n0.right() * random.range(-1.0f, 1.0f);
    const float turn = std::fabs(deviation);
    const eng::Quat facing = n0.rotation() * eng::Quat::angleAxis(random.range(-turn, turn), eng::Vec3::up());
    // A missing template loses its turn, so the fault is told once per interval, not per frame.
    eng::guarded(this, "spawn: characters[" + std::to_string(r) + "]",
                 [&] { engine().instantiate(characters[size_t(r)].require(), at, facing); });
    // Whole seconds, 1, 2 or 3; the + 1 makes the longest wait reachable.
    randomTime = float(random.range(kShortestWait, kLongestWait + 1));
    timeCounter = 0;
}
