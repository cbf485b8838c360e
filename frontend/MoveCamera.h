#pragma once
// On the dog shop's camera: glides it towards the current view, a fraction of the remaining
// way each frame, so it slows as it nears the view and never overshoots.
#include "platform/core/Component.h"

class MoveCamera : public eng::Component {
    ENG_COMPONENT(MoveCamera)

    float trasitionSpeed = 0;
    eng::Ref<eng::Node> currentview;

    void onLateTick();

private:
    bool toldNoView_ = false;
};
