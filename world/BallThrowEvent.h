#pragma once
// On the thrower: lets the scene release the ball at the moment of the throw.
#include "platform/core/Component.h"
#include "world/ThrowBall.h"

class BallThrowEvent : public eng::Component {
    ENG_COMPONENT(BallThrowEvent)

    eng::Ref<ThrowBall> throwball;

    void Throw();
};
