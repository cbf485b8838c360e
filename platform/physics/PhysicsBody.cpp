/*
 * Queues a body's pushes until the simulation takes them, and reports its activation to the
 * physics service, which refreshes the object and what lies below it.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Physics.h"

namespace eng {

ENG_DESCRIBE(PhysicsBody, t) {
    t.field("isKinematic", &PhysicsBody::isKinematic);
    t.field("useGravity", &PhysicsBody::useGravity);
    t.field("mass", &PhysicsBody::mass).check(positive, "a mass above 0");
    t.field("freezeRotation", &PhysicsBody::freezeRotation);
    t.field("friction", &PhysicsBody::friction).check(notNegative, "a friction of 0 or more");
    t.field("velocity", &PhysicsBody::velocity).check(finite, "a finite [x, y, z]");
}

void PhysicsBody::addImpulseAtPoint(Vec3 impulse, Vec3 point) {
    if (isKinematic) return;
    // A mass that is not above 0 counts as 1; an impulse of 6 on a mass of 2 adds 3.
    velocity += impulse / (positive(mass) ? mass : 1.0f);
    pendingImpulses_.push_back({impulse, point});
    pushed_ = true;
}

Vec3 PhysicsBody::takeForce() {
    Vec3 f = pendingForce_;
    pendingForce_ = {};
    // Impulses still waiting keep the flag up, so the two takes work in either order.
    pushed_ = !pendingImpulses_.empty();
    return f;
}

std::vector<PhysicsBody::PointImpulse> PhysicsBody::takeImpulses() {
    std::vector<PointImpulse> out;
    // The swap leaves the queue empty, so no impulse is taken twice.
    out.swap(pendingImpulses_);
    pushed_ = !(pendingForce_ == Vec3{});
    return out;
}

void PhysicsBody::onActivate() { engine().service<Physics>().bodyActivated(*this); }
void PhysicsBody::onDeactivate() { engine().service<Physics>().bodyDeactivated(*this); }

}  // namespace eng
