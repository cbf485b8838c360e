#pragma once
// Hides its own object 1.25 s of game time after each time it is shown: for effects that are
// shown by a trigger and put themselves away.
#include "platform/core/Component.h"

class SlefDeactivate : public eng::Component {
    ENG_COMPONENT(SlefDeactivate)

    static constexpr double kShownSeconds = 1.25;

    void onActivate();
    void Fadeout();
};
