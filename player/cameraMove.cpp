/*
 * Each late tick asks the level controller for its current view and moves the camera part of the
 * way there; with no view the camera stays put.
 */
#include "player/cameraMove.h"

#include <cstddef>

#include "level/LevelControls.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/TypeBuilder.h"

void cameraMove::onLateTick() {
    // Followed every frame, so that a new CamIndex starts a glide at once.
    currentview = nullptr;
    eng::GameObject* view = LevelControls::cameraView();
    if (!view) return;
    currentview = &view->node();

    // At speed 5 a 0.02 s frame covers 0.1 of the remaining way; the clamp stops a long frame from
    // overshooting.
    const float t = eng::clamp01(engine().time().deltaTime * trasitionSpeed);
    eng::Node& cam = node();
    cam.setPosition(eng::Vec3::lerp(cam.position(), view->node().position(), t));
    const eng::Vec3 from = cam.eulerAngles();
    const eng::Vec3 to = view->node().eulerAngles();
    cam.setEulerAngles(
        {eng::lerpAngle(from.x, to.x, t), eng::lerpAngle(from.y, to.y, t), eng::lerpAngle(from.z, to.z, t)});
}

ENG_DESCRIBE(cameraMove, t) {
    using C = cameraMove;
    t.field("trasitionSpeed", &C::trasitionSpeed);
    t.field("currentview", &C::currentview);
}
