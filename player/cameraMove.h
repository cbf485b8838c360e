#pragma once
// A gameplay camera that glides to the view the level controller selects (its CamPosition at
// CamIndex), closing a fraction of the remaining way every frame, after the characters moved.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class cameraMove : public eng::Component {
    ENG_COMPONENT(cameraMove)

    float trasitionSpeed = 0;  // fraction of the remaining way per second
    eng::Ref<eng::Node> currentview;

    void onLateTick();
};
