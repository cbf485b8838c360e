/*
 * Adds a yaw step to its node each frame while the flag is on.
 */
#include "player/RotateObject.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace {
constexpr float kDegreesPerSecond = 7;
}

void RotateObject::onStart() { rotate = true; }

void RotateObject::onTick() {
    // Scaled by frame time: a 0.02 s frame turns 0.14 degrees.
    if (rotate) node().rotate({0, kDegreesPerSecond * engine().time().deltaTime, 0});
}

ENG_DESCRIBE(RotateObject, t) { t.field("rotate", &RotateObject::rotate); }
