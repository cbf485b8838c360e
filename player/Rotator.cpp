#include "player/Rotator.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

void Rotator::onTick() {
    time += engine().time().deltaTime;
    if (!curve) return;
    // Per frame, not per second: the frame time only moves along the curve.
    const float yaw = node().eulerAngles().y + curve->evaluate(time) * speed;
    node().setRotation(eng::Quat::euler(0, yaw, 0));
}

ENG_DESCRIBE(Rotator, t) {
    using R = Rotator;
    t.field("curve", &R::curve);
    t.field("speed", &R::speed);
    t.field("time", &R::time).readOnly();
}
