/*
 * Turns axis readings and a jump key into calls on the motor that shares the object, and offers
 * attack calls for other code to trigger. Each tick the axes become a world-space move that is
 * handed to the motor, which does the actual moving; a jump request follows it. An attack first
 * turns the character to a target in reach, then starts a routine that holds an animator flag for
 * a while. The hand's collider is switched separately by its own pair of calls, so the attack
 * routine does not touch it.
 */
#include "platform/kits/thirdperson/ThirdPersonInput.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/kits/thirdperson/ThirdPersonMotor.h"
#include "platform/physics/BoxCollider.h"

namespace eng {

ENG_DESCRIBE(ThirdPersonInput, t) {
    using I = ThirdPersonInput;
    t.field("horizontalAxis", &I::horizontalAxis);
    t.field("verticalAxis", &I::verticalAxis);
    t.field("jumpKey", &I::jumpKey);
    t.field("CatHand", &I::CatHand);
    t.field("attackTargets", &I::attackTargets);
    t.field("attackReach", &I::attackReach).check(notNegative, "a distance of 0 or more");
    t.op("Jumped", &I::Jumped);
    t.op("Attack", &I::Attack);
    t.op("AttackBegin", &I::AttackBegin);
    t.op("AttackEnd", &I::AttackEnd);
}

void ThirdPersonInput::onStart() {
    // Told once here; every later tick of a motorless character just does nothing.
    if (!getComponent<ThirdPersonMotor>()) engine().log().error(describe() + ": no ThirdPersonMotor on the character");
}

// The stick wins whenever it is off zero and the two sources are never added: a stick at 0.2 with
// a key giving 1 yields 0.2.
float ThirdPersonInput::axis(const std::string& name) const {
    Input& in = engine().input();
    float stick = in.stickAxis(name);
    return clampf(stick != 0 ? stick : in.keyboardAxis(name), -1, 1);
}

Vec3 ThirdPersonInput::moveFromAxes() const {
    Vec3 forward = Vec3::forward(), right = Vec3::right();
    if (GameObject* camera = engine().findWithTag("MainCamera")) {
        // Flattened onto the ground, so that a camera looking down does not slow the character.
        Vec3 f = camera->node().forward(), r = camera->node().right();
        f.y = 0;
        r.y = 0;
        // A camera looking straight down has almost no flat forward left to normalize. Both world
        // axes are then kept together, so that forward and right stay perpendicular.
        if (f.lengthSquared() > 1e-6f && r.lengthSquared() > 1e-6f) {
            forward = f.normalized();
            right = r.normalized();
        }
    }
    Vec3 move = forward * axis(verticalAxis) + right * axis(horizontalAxis);
    // Only longer moves are cut: full input on both axes, about 1.41 long, becomes 1, while a
    // half-pushed stick stays at 0.5 and walks slower.
    return move.length() > 1 ? move.normalized() : move;
}

void ThirdPersonInput::onTick() {
    auto* motor = getComponent<ThirdPersonMotor>();
    if (!motor) return;
    // Sent even when zero, since the motor keeps the last move until it is given another.
    motor->setMoveInput(moveFromAxes());
    if (engine().input().keyDown(jumpKey)) motor->jump();
}

void ThirdPersonInput::Jumped() { requireComponent<ThirdPersonMotor>().jump(); }

namespace {

bool canBeStruck(const GameObject& o) {
    for (const BoxCollider* box : o.getComponents<BoxCollider>())
        if (box->isActiveAndEnabled()) return true;
    return false;
}

}  // namespace

GameObject* ThirdPersonInput::nearestTarget() const {
    const Vec3 at = node().position();
    GameObject* nearest = nullptr;
    float best = 0;
    for (const std::string& tag : attackTargets)
        for (GameObject* o : engine().findAllWithTag(tag)) {
            if (o == &gameObject() || !canBeStruck(*o)) continue;
            const float d = Vec3::distance(at, o->node().position());
            // Height counts in the distance, and a target exactly at attackReach is accepted. On a
            // tie the first one found stays, so an object listed under two tags does no harm.
            if (d <= attackReach && (!nearest || d < best)) {
                nearest = o;
                best = d;
            }
        }
    return nearest;
}

void ThirdPersonInput::Attack() {
    // At once, before the pose: the bite or swat that lands with it goes where the character faces.
    if (GameObject* target = nearestTarget()) {
        Vec3 toward = target->node().position() - node().position();
        toward.y = 0;
        if (toward.lengthSquared() > 1e-6f) node().setRotation(Quat::lookRotation(toward.normalized()));
    }
    startRoutine(attackPose(), "attackPose");
}

Routine ThirdPersonInput::attackPose() {
    requireComponent<Animator>().setBool("Attack", true);
    co_await waitSeconds(kAttackSeconds);
    // Looked up again: the animator may have gone while the pose was held.
    requireComponent<Animator>().setBool("Attack", false);
}

void ThirdPersonInput::setHand(bool on) {
    if (!CatHand) throwMissing("CatHand");
    auto* box = CatHand->getComponent<BoxCollider>();
    if (!box) throw Fault("missing BoxCollider on CatHand " + pathOf(CatHand.get()));
    box->setEnabled(on);
}

void ThirdPersonInput::AttackBegin() { setHand(true); }
void ThirdPersonInput::AttackEnd() { setHand(false); }

}  // namespace eng
