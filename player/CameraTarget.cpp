/*
 * Turns the node to face Target on each tick; an empty Target changes nothing.
 */
#include "player/CameraTarget.h"

#include "platform/core/TypeBuilder.h"

void CameraTarget::onTick() {
    if (eng::Node* target = Target.get()) node().lookAt(target->position(), eng::Vec3::up());
}

ENG_DESCRIBE(CameraTarget, t) { t.field("Target", &CameraTarget::Target); }
