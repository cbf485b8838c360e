#pragma once
// Keeps its node turned towards Target, upright to the world.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class CameraTarget : public eng::Component {
    ENG_COMPONENT(CameraTarget)

    eng::Ref<eng::Node> Target;

    void onTick();
};
