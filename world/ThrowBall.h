#pragma once
// The fetch ball: rests at the thrower's hand, flies when thrown, rides in the dog's mouth with
// its physics off, and goes back to the hand. The scene's lists drive the states; only a throw
// switches the physics back on.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsBody.h"

class ThrowBall : public eng::Component {
    ENG_COMPONENT(ThrowBall)

    eng::Ref<eng::PhysicsBody> rb;
    eng::Ref<eng::Node> ParentObject;    // the thrower's hand
    eng::Ref<eng::Node> rotationObject;  // its rotation gives the throw direction
    float force = 0;

    void Throwball();
    void ballinDogMouth();
    void InHandPosition();

    void onStart();
};
