#include "platform/kits/thirdperson/ThirdPersonCamera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace eng {

namespace {

// The feet are looked for this far above the ground, so that the floor itself never stands between.
constexpr float kFeetHeight = 0.15f;
// A ray goes on past a blocker from just inside it, where it no longer sees it.
constexpr float kPastHit = 0.01f;
// Blockers one sight line can pass through before the rest are left as they are.
constexpr int kMostBlockers = 16;

bool partOf(const GameObject& o, const GameObject& target) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &target) return true;
    return false;
}

// A blocker fades whole, with the parts drawn on objects of its own that its collider stands for
// (a vase's flowers), but never the target itself should it be carried among them.
void addDrawn(const GameObject& o, const GameObject& target, std::vector<Renderer*>& out) {
    if (!o.activeInHierarchy() || &o == &target) return;
    auto* r = o.getComponent<Renderer>();
    if (r && r->enabled() && std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
    for (const GameObject* child : o.children()) addDrawn(*child, target, out);
}

}  // namespace

ENG_DESCRIBE(ThirdPersonCamera, t) {
    using C = ThirdPersonCamera;
    t.field("targets", &C::targets);
    t.field("offset", &C::offset);
    t.field("lookHeight", &C::lookHeight);
    t.field("followSpeed", &C::followSpeed).check(notNegative, "a rate of 0 or more");
    t.field("fadeSeconds", &C::fadeSeconds).check(notNegative, "a time of 0 or more");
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

void ThirdPersonCamera::onLateTick() {
    const float dt = engine().time().deltaTime;
    place(followSpeed <= 0 ? 1 : clamp01(dt * followSpeed));
    clearView(dt);
}

void ThirdPersonCamera::onDeactivate() {
    for (const auto& r : faded_)
        if (r) r->setFade(0);
    faded_.clear();
}

void ThirdPersonCamera::place(float fraction) {
    GameObject* target = followed();
    if (!target) return;
    const Vec3 focus = target->node().position() + Vec3::up() * lookHeight;
    Node& cam = node();
    cam.setPosition(Vec3::lerp(cam.position(), target->node().position() + offset, fraction));
    // Measured after the move, so the view fits the new position.
    const Vec3 look = focus - cam.position();
    // Within about 0.001 of the focus there is no usable direction, so the old rotation stays.
    if (look.lengthSquared() > 1e-6f) cam.setRotation(Quat::lookRotation(look.normalized()));
}

bool ThirdPersonCamera::seenThrough() const {
    const std::vector<Camera*>& on = Camera::on(engine());
    return on.size() == 1 && &on.front()->gameObject() == &gameObject();
}

std::vector<Renderer*> ThirdPersonCamera::blockers(const GameObject& target) const {
    std::vector<Renderer*> out;
    const Physics& physics = engine().service<Physics>();
    const Vec3 eye = node().position();
    const Vec3 feet = target.node().position();
    for (Vec3 sight : {feet + Vec3::up() * kFeetHeight, feet + Vec3::up() * lookHeight}) {
        Vec3 from = eye;
        const Vec3 dir = (sight - eye).normalized();
        float left = Vec3::distance(eye, sight);
        for (int i = 0; i < kMostBlockers && left > 0; ++i) {
            auto hit = physics.raycast(from, dir, left, kDefaultRaycastLayers, false);
            if (!hit || partOf(hit->collider->gameObject(), target)) break;
            addDrawn(hit->collider->gameObject(), target, out);
            from = hit->point + dir * kPastHit;
            left -= hit->distance + kPastHit;
        }
    }
    return out;
}

void ThirdPersonCamera::clearView(float dt) {
    GameObject* target = followed();
    const std::vector<Renderer*> now = target && seenThrough() ? blockers(*target) : std::vector<Renderer*>{};
    const float step = fadeSeconds > 0 ? dt / fadeSeconds : 1;
    for (Renderer* r : now) {
        if (std::none_of(faded_.begin(), faded_.end(), [&](const Ref<Renderer>& f) { return f.get() == r; }))
            faded_.emplace_back(r);
        r->setFade(r->fade() + step);
    }
    std::erase_if(faded_, [&](const Ref<Renderer>& f) {
        Renderer* r = f.get();
        if (!r) return true;
        if (std::find(now.begin(), now.end(), r) != now.end()) return false;
        r->setFade(r->fade() - step);
        return r->fade() <= 0;
    });
}

}  // namespace eng
