#include "world/ThrowBall.h"

#include "platform/core/TypeBuilder.h"
#include "platform/physics/SphereCollider.h"

namespace {

// The ball's size once it leaves the hand; with no parent that is its world size.
constexpr float kFlightScale = 12;

}  // namespace

// Each step looks up what it needs before it changes anything: a ball missing a part stays in
// the state it was in.
void ThrowBall::onStart() {
    eng::Node& hand = ParentObject.require();
    eng::PhysicsBody& body = rb.require();
    node().setParent(&hand);
    body.useGravity = false;
}

void ThrowBall::Throwball() {
    eng::PhysicsBody& body = rb.require();
    const eng::Quat aim = rotationObject->rotation();
    node().setParent(nullptr);
    body.isKinematic = false;
    body.useGravity = true;
    node().setRotation(aim);
    node().setLocalScale(eng::Vec3::one() * kFlightScale);
    body.addForce(node().forward() * force);
}

void ThrowBall::ballinDogMouth() {
    eng::PhysicsBody& body = rb.require();
    eng::SphereCollider& volume = requireComponent<eng::SphereCollider>();
    body.isKinematic = true;
    body.useGravity = false;
    volume.setEnabled(false);
}

void ThrowBall::InHandPosition() {
    eng::Node& hand = ParentObject.require();
    requireComponent<eng::SphereCollider>().setEnabled(true);
    node().setParent(&hand);
    node().setLocalPosition(eng::Vec3::zero());
}

ENG_DESCRIBE(ThrowBall, t) {
    using B = ThrowBall;
    t.field("rb", &B::rb);
    t.field("ParentObject", &B::ParentObject);
    t.field("rotationObject", &B::rotationObject);
    t.field("force", &B::force);
    t.op("Throwball", &B::Throwball);
    t.op("ballinDogMouth", &B::ballinDogMouth);
    t.op("InHandPosition", &B::InHandPosition);
}
