#pragma once
// The colour of the sky while its object is shown: overhead and at the horizon. The sky's light
// falls on everything from above, and distant things fade into its horizon; a level at night
// shows a night sky of its own.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class Sky : public Component {
    ENG_COMPONENT(Sky)
    Color zenith{0.36f, 0.58f, 0.9f, 1};
    Color horizon{0.72f, 0.84f, 0.96f, 1};
};

}  // namespace eng
