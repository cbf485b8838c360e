#pragma once
// A capsule that moves where it is told and stops at solid colliders, for characters that are
// not simulated bodies. Upright along the node's y axis, its base at the node's position.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class CharacterMover : public Component {
    ENG_COMPONENT(CharacterMover)
    float radius = 0.5f;
    float height = 2;

    // Moves by `displacement` as far as the way is free; gravity is the caller's business.
    void move(Vec3 displacement);
    // Moves at `velocity` over this frame, its up component ignored, falling under the world's
    // gravity while nothing holds it; true when it stands on something afterwards.
    bool simpleMove(Vec3 velocity);
    // The last move ended with something under the capsule.
    bool isGrounded() const { return grounded_; }

    void onActivate();
    void onDeactivate();

private:
    friend class Physics;
    bool grounded_ = false;
    float fallSpeed_ = 0;
};

}  // namespace eng
