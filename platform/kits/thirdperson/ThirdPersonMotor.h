#pragma once
// The character kit's motor: moves a character in the direction its input asks for, at walking
// or running speed, turns it to face where it goes, and jumps when it has a foothold. Motion
// goes through the character's physics body when it has a dynamic one, else through its node
// (which then falls and lands by itself). A kinematic body holds the character in place.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class PhysicsBody;

class ThirdPersonMotor : public Component {
    ENG_COMPONENT(ThirdPersonMotor)
    float walkSpeed = 2;  // units per second at full input
    float runSpeed = 5;
    bool walkByDefault = true;     // false: the character runs
    float turnSpeed = 540;         // degrees per second towards the move direction
    float jumpPower = 5;           // upward speed a jump starts with
    float slopeLimit = 45;         // degrees; on steeper ground a character neither jumps nor stands
    float groundDistance = 0.15f;  // how far below the feet ground still counts
    bool lockMovement = false;     // set by cutscenes and the like: no moving, turning or jumping

    bool isGrounded() const { return grounded_; }
    bool isJumping() const { return jumping_; }
    float groundAngle() const { return groundAngle_; }
    float moveSpeed() const { return walkByDefault ? walkSpeed : runSpeed; }

    void Run(bool runstate) { walkByDefault = !runstate; }

    // The wished move in world space, at most 1 long; it stands until the next call.
    void setMoveInput(Vec3 move);
    Vec3 moveInput() const { return move_; }
    // Jumps if the character is on the ground, the ground is below the slope limit, it is not
    // already jumping and its movement is not locked; true when it jumped.
    bool jump();

    void onStart();
    void onPhysicsTick();

private:
    struct Ground {
        bool found = false;
        float angle = 0;   // degrees between the ground's normal and up
        float height = 0;  // world y of the ground under the feet
        Vec3 normal = Vec3::up();
    };
    // The ground test: a short ray straight down from just above the feet.
    Ground probeGround() const;
    void updateGround();
    Vec3 feet() const;
    PhysicsBody* dynamicBody() const;
    // The body's feet are where they rest on the ground found under them.
    bool resting() const;
    // A kinematic body holds the character where it was placed.
    bool held() const;
    float verticalSpeed() const;
    void turn(float dt);
    void moveBody(PhysicsBody& body, Vec3 horizontal);
    void moveNode(Vec3 horizontal, float dt);

    Vec3 move_{};
    bool grounded_ = false;
    bool jumping_ = false;
    float groundAngle_ = 0;
    float groundHeight_ = 0;
    Vec3 groundNormal_ = Vec3::up();
    float fallSpeed_ = 0;  // vertical speed of a character without a dynamic body
};

}  // namespace eng
