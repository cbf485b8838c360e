#include "platform/kits/thirdperson/ThirdPersonMotor.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"

namespace eng {

namespace {

// The ground ray starts this far above the feet, so that ground a little higher than the feet
// (a step, a rise of the slope) is still found.
constexpr float kRayLift = 0.1f;
// A body whose feet are this close to where they would rest on the ground stands on it.
constexpr float kRestTolerance = 0.02f;

}  // namespace

ENG_DESCRIBE(ThirdPersonMotor, t) {
    using M = ThirdPersonMotor;
    t.field("walkSpeed", &M::walkSpeed).check(notNegative, "a speed of 0 or more");
    t.field("runSpeed", &M::runSpeed).check(notNegative, "a speed of 0 or more");
    t.field("walkByDefault", &M::walkByDefault);
    t.field("turnSpeed", &M::turnSpeed).check(notNegative, "a turn rate of 0 or more");
    t.field("jumpPower", &M::jumpPower).check(notNegative, "a speed of 0 or more");
    t.field("slopeLimit", &M::slopeLimit).check(notNegative, "an angle of 0 or more");
    t.field("groundDistance", &M::groundDistance).check(notNegative, "a distance of 0 or more");
    t.field("lockMovement", &M::lockMovement);
    t.property<bool>("isGrounded", &M::isGrounded);
    t.property<bool>("isJumping", &M::isJumping);
    t.property<float>("groundAngle", &M::groundAngle);
    t.op("Run", &M::Run);
}

void ThirdPersonMotor::onStart() {
    if (auto* body = getComponent<PhysicsBody>()) {
        // The motor does the turning; a body left free to spin would tip the character over.
        body->freezeRotation = true;
        // And it carries the character itself: a grip on a wall it jumps against would hold it
        // up there in mid-air instead of letting it slide down or land on top.
        body->friction = 0;
    }
    updateGround();
}

void ThirdPersonMotor::setMoveInput(Vec3 move) {
    move.y = 0;
    if (!finite(move)) move = {};
    move_ = move.length() > 1 ? move.normalized() : move;
}

Vec3 ThirdPersonMotor::feet() const {
    // The bottom of the character's capsule; the node itself when it has none.
    if (auto* capsule = getComponent<CapsuleCollider>())
        return node().transformPoint(capsule->center - Vec3::up() * (capsule->localSize().y / 2));
    return node().position();
}

ThirdPersonMotor::Ground ThirdPersonMotor::probeGround() const {
    auto hit = engine().service<Physics>().raycast(feet() + Vec3::up() * kRayLift, -Vec3::up(),
                                                   kRayLift + groundDistance, kDefaultRaycastLayers, false);
    if (!hit) return {};
    float cosine = clampf(Vec3::dot(hit->normal, Vec3::up()), -1, 1);
    return {true, std::acos(cosine) * kRad2Deg, hit->point.y, hit->normal};
}

PhysicsBody* ThirdPersonMotor::dynamicBody() const {
    auto* body = getComponent<PhysicsBody>();
    return body && body->isActiveAndEnabled() && !body->isKinematic ? body : nullptr;
}

bool ThirdPersonMotor::held() const {
    auto* body = getComponent<PhysicsBody>();
    return body && body->isActiveAndEnabled() && body->isKinematic;
}

float ThirdPersonMotor::verticalSpeed() const {
    PhysicsBody* body = dynamicBody();
    return body ? body->velocity.y : fallSpeed_;
}

void ThirdPersonMotor::updateGround() {
    Ground g = probeGround();
    // On the way up from a jump the ground just left does not count.
    grounded_ = g.found && !(jumping_ && verticalSpeed() > 0);
    groundAngle_ = g.found ? g.angle : 0;
    groundHeight_ = g.height;
    groundNormal_ = g.found ? g.normal : Vec3::up();
    if (grounded_) jumping_ = false;
}

bool ThirdPersonMotor::jump() {
    updateGround();
    if (!grounded_ || groundAngle_ >= slopeLimit || jumping_ || lockMovement || held()) return false;
    if (PhysicsBody* body = dynamicBody())
        body->velocity.y = jumpPower;
    else
        fallSpeed_ = jumpPower;
    jumping_ = true;
    grounded_ = false;
    return true;
}

void ThirdPersonMotor::onPhysicsTick() {
    const float dt = engine().time().fixedDeltaTime;
    updateGround();
    if (held()) return;

    Vec3 horizontal = lockMovement ? Vec3{} : move_ * moveSpeed();
    if (!lockMovement) turn(dt);
    if (PhysicsBody* body = dynamicBody())
        moveBody(*body, horizontal);
    else
        moveNode(horizontal, dt);
}

void ThirdPersonMotor::moveBody(PhysicsBody& body, Vec3 horizontal) {
    if (!grounded_ || groundAngle_ >= slopeLimit || !resting()) {
        // In the air, on ground too steep to stand on, or settling onto the ground: gravity has
        // the vertical, and the input keeps steering.
        body.velocity.x = horizontal.x;
        body.velocity.z = horizontal.z;
        return;
    }
    // Standing, the motor carries the weight: with gravity pressing the body down, the ground's
    // friction would eat into the speed. The body glides along the ground instead.
    if (body.useGravity) body.addForce(engine().service<Physics>().gravity() * -body.mass);
    Vec3 along = horizontal - groundNormal_ * Vec3::dot(horizontal, groundNormal_);
    body.velocity = along.normalized() * horizontal.length();
}

bool ThirdPersonMotor::resting() const {
    // A capsule on a slope touches the ground beside its lowest point, which then stays above
    // the ground under it by this much.
    float gap = 0;
    if (auto* capsule = getComponent<CapsuleCollider>()) {
        float radius = capsule->localSize().x / 2 * node().lossyScale().x;
        gap = radius * (1 / std::cos(groundAngle_ * kDeg2Rad) - 1);
    }
    return feet().y - groundHeight_ <= gap + kRestTolerance;
}

void ThirdPersonMotor::turn(float dt) {
    if (move_.lengthSquared() < 1e-6f) return;
    Quat facing = Quat::lookRotation(move_.normalized());
    node().setRotation(Quat::rotateTowards(node().rotation(), facing, turnSpeed * dt));
}

void ThirdPersonMotor::moveNode(Vec3 horizontal, float dt) {
    if (grounded_ && fallSpeed_ <= 0) {
        // Standing: the feet follow the ground found under them.
        fallSpeed_ = 0;
        node().translate(horizontal * dt + Vec3::up() * (groundHeight_ - feet().y));
        return;
    }
    fallSpeed_ += engine().service<Physics>().gravity().y * dt;
    float drop = fallSpeed_ * dt;
    if (drop < 0) {
        // Land on ground that this step's fall would pass through.
        auto hit = engine().service<Physics>().raycast(feet() + Vec3::up() * kRayLift, -Vec3::up(), kRayLift - drop,
                                                       kDefaultRaycastLayers, false);
        if (hit) drop = hit->point.y - feet().y;
    }
    node().translate(horizontal * dt + Vec3::up() * drop);
}

}  // namespace eng
