#include "platform/kits/thirdperson/ThirdPersonCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(ThirdPersonCamera, t) {
    using C = ThirdPersonCamera;
    t.field("targets", &C::targets);
    t.field("offset", &C::offset);
    t.field("lookHeight", &C::lookHeight);
    t.field("followSpeed", &C::followSpeed).check(notNegative, "a rate of 0 or more");
    t.op("OffsetFrom", &C::OffsetFrom);
}

GameObject* ThirdPersonCamera::followed() const {
    for (const auto& target : targets)
        if (target && target->activeInHierarchy()) return target.get();
    return nullptr;
}

void ThirdPersonCamera::OffsetFrom(Node* place) {
    if (!place) throwMissing("node to take the offset from");
    offset = place->localPosition();
}

// The first frame starts on the target rather than gliding in from wherever the scene put it.
void ThirdPersonCamera::onStart() { place(1); }

void ThirdPersonCamera::onLateTick() { place(followSpeed <= 0 ? 1 : clamp01(engine().time().deltaTime * followSpeed)); }

void ThirdPersonCamera::place(float fraction) {
    GameObject* target = followed();
    if (!target) return;
    const Vec3 focus = target->node().position() + Vec3::up() * lookHeight;
    Node& cam = node();
    cam.setPosition(Vec3::lerp(cam.position(), target->node().position() + offset, fraction));
    const Vec3 look = focus - cam.position();
    if (look.lengthSquared() > 1e-6f) cam.setRotation(Quat::lookRotation(look.normalized()));
}

}  // namespace eng
