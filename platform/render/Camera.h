#pragma once
// A view of the scene: the game switches cameras on and off; the window draws through the
// last one on in scene order.
#include <vector>

#include "platform/core/Component.h"

namespace eng {

class Camera : public Component {
    ENG_COMPONENT(Camera)
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    // The cameras of `engine` that are on now (enabled, their objects active in hierarchy), in
    // the order they came on.
    static const std::vector<Camera*>& on(Engine& engine);

    void onActivate();
    void onDeactivate();
};

}  // namespace eng
