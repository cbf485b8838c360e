/*
 * Walks an animal at constant speed through the children of FollowWays in their order. Each frame
 * it steps towards the current point, faces it and only then moves the index on, which stays at
 * the last point. Path problems are logged once, with a flag remembering that.
 */
#include "player/FollowPoints.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

ENG_DESCRIBE(FollowPoints, t) {
    using F = FollowPoints;
    t.field("FollowWays", &F::FollowWays);
    t.field("index", &F::index).readOnly();
    t.field("anim", &F::anim).readOnly();
}

namespace {

eng::Vec3 moveTowards(eng::Vec3 from, eng::Vec3 to, float maxStep) {
    const eng::Vec3 d = to - from;
    const float distance = d.length();
    // Landing exactly on the target when the step covers the distance prevents overshooting.
    // Otherwise the offset is scaled: 10 units away with a step of 2 gives a factor of 0.2.
    if (distance <= maxStep || distance == 0) return to;
    return from + d * (maxStep / distance);
}

}  // namespace

void FollowPoints::onStart() {
    anim = getComponent<eng::Animator>();
    if (eng::Animator* a = anim.get())
        a->setBool("enemyMove", true);
    else
        engine().log().error(describe() + ": missing Animator; the animal's walking is not shown");
}

void FollowPoints::onTick() {
    eng::Node* path = FollowWays.get();
    const int points = path ? path->childCount() : 0;
    // Also catches a missing path, which counts as 0 points, so path is valid below.
    if (index >= points) {
        if (!toldNoPath_)
            engine().log().error(describe() + (path ? ": FollowWays has no point " + std::to_string(index)
                                                    : std::string(": missing FollowWays")));
        toldNoPath_ = true;
        return;
    }
    const eng::Vec3 p = path->child(index)->position();
    eng::Node& n = node();
    n.setPosition(moveTowards(n.position(), p, kSpeed * engine().time().deltaTime));
    n.lookAt(p, eng::Vec3::up());
    // The next point counts from the next frame on; the last one is where the walk ends.
    if (eng::Vec3::distance(n.position(), p) < kReached && index < points - 1) ++index;
    // The stop test names child 22, not the last child: a longer path walks on with the flag off.
    eng::Node* stop = path->child(kStopPoint);
    // The step was already taken above, so a short path is still walked and only the stop test is
    // skipped.
    if (!stop) {
        if (!toldShortPath_)
            engine().log().error(describe() + ": FollowWays has " + std::to_string(points) + " points; " +
                                 std::to_string(kStopPoint + 1) + " are needed");
        toldShortPath_ = true;
        return;
    }
    if (eng::Vec3::distance(n.position(), stop->position()) < kSamePlace)
        if (eng::Animator* a = anim.get()) a->setBool("enemymove", false);
}
