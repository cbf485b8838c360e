#pragma once
// The HUD navigation marker of an object the player is to find: each frame it works out how far
// the object is from the main camera and at what bearing (degrees right of where the camera
// looks, on the ground plane, in (-180, 180]), for the HUD's arrow. Switched off (`enabled`),
// it stops pointing and reads as not shown. Without a camera tagged "MainCamera" it shows
// nothing.
//
// Read-only: shown, distance, bearing.
#include "platform/core/Component.h"

namespace eng {

class NavMarker : public Component {
    ENG_COMPONENT(NavMarker)

    bool shown() const { return shown_; }
    float distance() const { return distance_; }
    float bearing() const { return bearing_; }

    void onLateTick();
    void onDeactivate() { shown_ = false; }

private:
    bool shown_ = false;
    float distance_ = 0;
    float bearing_ = 0;
};

}  // namespace eng
