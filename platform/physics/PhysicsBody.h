#pragma once
// A simulated body: its object's solid colliders move with it under gravity, forces and
// impulses; a kinematic body follows its node instead.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Pooled.h"

namespace eng {

class PhysicsBody : public Component, public Pooled {
    ENG_COMPONENT(PhysicsBody)
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1;
    Vec3 velocity{};
    bool freezeRotation = false;  // walking characters stay upright

private:
    // Beside the fields above, so that a step finds a body that nothing pushed on one cache line.
    bool pushed_ = false;

public:
    // How much it grips what it touches; two things grip each other by the product of theirs.
    float friction = 0.5f;

    // Pushes steadily through the next physics step only.
    void addForce(Vec3 force) {
        pendingForce_ += force;
        pushed_ = true;
    }
    // Changes the velocity at once; off the centre of mass it also sets the body spinning.
    void addImpulseAtPoint(Vec3 impulse, Vec3 point);

    void onActivate();
    void onDeactivate();

    // For the simulation: what was pushed since the last step, taken once.
    struct PointImpulse {
        Vec3 impulse;
        Vec3 point;
    };
    bool pushed() const { return pushed_; }
    Vec3 takeForce();
    std::vector<PointImpulse> takeImpulses();

private:
    Vec3 pendingForce_{};
    std::vector<PointImpulse> pendingImpulses_;
};

}  // namespace eng
