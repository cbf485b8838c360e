/*
 * Moves the camera's node towards the chosen view in the late tick, blending position and each
 * Euler angle by the same fraction. With no view set it stays put and logs that once.
 */
#include "frontend/MoveCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/TypeBuilder.h"

void MoveCamera::onLateTick() {
    eng::Node* target = currentview.get();
    if (!target) {
        // Said once, not every frame, until a view is given.
        if (!toldNoView_) engine().log().error(describe() + ": no currentview to move towards");
        toldNoView_ = true;
        return;
    }
    toldNoView_ = false;
    // A frame of 0.02 s at speed 5 gives 0.1, so 10 units of distance become 9, then 8.1. The
    // clamp keeps a long frame from passing the view: 0.5 s would otherwise give 2.5.
    const float t = eng::clamp01(engine().time().deltaTime * trasitionSpeed);
    eng::Node& view = *target;
    eng::Node& cam = node();
    cam.setPosition(eng::Vec3::lerp(cam.position(), view.position(), t));
    const eng::Vec3 from = cam.eulerAngles();
    const eng::Vec3 to = view.eulerAngles();
    cam.setEulerAngles(
        {eng::lerpAngle(from.x, to.x, t), eng::lerpAngle(from.y, to.y, t), eng::lerpAngle(from.z, to.z, t)});
}

ENG_DESCRIBE(MoveCamera, t) {
    using M = MoveCamera;
    t.field("trasitionSpeed", &M::trasitionSpeed);
    t.field("currentview", &M::currentview);
}
