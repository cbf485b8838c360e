/*
 * Keeps the list of switched-on cameras as a service of the engine: onActivate appends the camera
 * and onDeactivate erases it, so what is left stays in order of activation.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

namespace {

struct CamerasOn {
    std::vector<Camera*> list;
};

}  // namespace

const std::vector<Camera*>& Camera::on(Engine& engine) { return engine.service<CamerasOn>().list; }

void Camera::onActivate() { engine().service<CamerasOn>().list.push_back(this); }

// Every entry equal to this camera goes.
void Camera::onDeactivate() { std::erase(engine().service<CamerasOn>().list, this); }

ENG_DESCRIBE(Camera, t) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClipPlane", &Camera::nearClipPlane);
    t.field("farClipPlane", &Camera::farClipPlane);
}

}  // namespace eng
