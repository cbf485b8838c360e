#pragma once
// The HUD navigation package's marker: while enabled, an on-screen arrow points the player to
// its object. Headless there is no arrow; only `enabled` is kept.
#include "platform/core/Component.h"

namespace eng {

class NavMarker : public Component {
    ENG_COMPONENT(NavMarker)
};

}  // namespace eng
