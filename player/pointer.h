#pragma once
// Keeps its node turned towards target while there is one; without one the node keeps its
// rotation.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class pointer : public eng::Component {
    ENG_COMPONENT(pointer)

    eng::Ref<eng::Node> target;  // may be empty

    void onTick();
};
