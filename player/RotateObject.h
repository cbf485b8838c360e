#pragma once
// Turns its node slowly about its own up axis while rotate is on; rotate is switched on again
// before the first frame, whatever the scene said.
#include "platform/core/Component.h"

class RotateObject : public eng::Component {
    ENG_COMPONENT(RotateObject)

    bool rotate = true;

    void onStart();
    void onTick();
};
