#include "platform/sceneview/SceneView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Model.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sky.h"
#include "platform/sceneview/Figures.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace eng {

namespace {

glm::vec3 vec(Vec3 v) { return {v.x, v.y, v.z}; }
glm::mat4 rotationOf(Quat q) { return glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z)); }
glm::mat4 translate(glm::vec3 v) { return glm::translate(glm::mat4(1), v); }
glm::mat4 scale(glm::vec3 v) { return glm::scale(glm::mat4(1), v); }

// The node's pose without its scale.
glm::mat4 placement(const Node& n) { return translate(vec(n.position())) * rotationOf(n.rotation()); }

// A drawn bar: a shape that carries a fill picture or a slider shows as much of its length as
// is filled (a health bar over an animal); 1 for any other shape.
float barFill(const GameObject& o) {
    if (auto* image = o.getComponent<Image>(); image && image->enabled()) return image->fillAmount();
    if (auto* slider = o.getComponent<Slider>(); slider && slider->enabled()) {
        const float range = slider->maxValue() - slider->minValue();
        return range > 0 ? std::clamp((slider->value() - slider->minValue()) / range, 0.0f, 1.0f) : 1.0f;
    }
    return 1;
}

// The collider a renderer takes its shape from: the first solid one, else the first.
const Collider* shapeCollider(const GameObject& o) {
    const Collider* first = nullptr;
    for (const Collider* c : o.getComponents<Collider>()) {
        if (!c->isTrigger) return c;
        if (!first) first = c;
    }
    return first;
}

MeshShape autoShape(const Collider* c) {
    if (!c) return MeshShape::Cube;
    switch (c->shape()) {
        case ColliderShape::Sphere:
            return MeshShape::Sphere;
        case ColliderShape::Capsule:
            return MeshShape::Capsule;
        case ColliderShape::Box:
            break;
    }
    return MeshShape::Cube;
}

// The door's animator: on the door itself or on the object that holds it.
const Animator* doorAnimator(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (auto* a = p->getComponent<Animator>()) return a;
    return nullptr;
}

uint64_t key(const GameObject& o) { return (uint64_t(o.handle().index) << 32) | o.handle().generation; }
// The shapes of one object, told apart.
uint64_t shapeKey(const GameObject& o, size_t shape) { return (uint64_t(o.handle().index) << 16) ^ shape; }

// How much of its colour a renderer's fade leaves.
float seeThrough(const Renderer* r) { return r ? 1 - r->fade() * (1 - SceneView::kFadedAlpha) : 1; }

float figureHeight(const GameObject& o) {
    float s = std::fabs(o.node().lossyScale().y);
    if (auto* c = o.getComponent<CapsuleCollider>()) return c->height * s;
    if (auto* c = shapeCollider(o)) return std::max(0.1f, c->localSize().y * s);
    return 0.9f * s;
}

}  // namespace

glm::mat4 SceneCamera::view() const {
    // The engine's forward is +z; a GL view looks down -z, so z is mirrored on the way.
    return scale({1, 1, -1}) * glm::inverse(translate(eye) * rotation);
}

glm::mat4 SceneCamera::projection(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

void SceneView::read(Engine& engine, float dt, SceneFrame& out) {
    out.items.clear();
    out.lights.clear();
    out.hasCamera = false;
    out.shadowLight = -1;
    out.skyZenith = SceneFrame{}.skyZenith;
    out.skyHorizon = SceneFrame{}.skyHorizon;
    clock_ += dt;
    engine.forEachObject([&](GameObject& o) {
        if (o.activeInHierarchy()) readObject(o, dt, out);
    });
    for (size_t i = 0; i < out.lights.size(); ++i)
        if (out.lights[i].directional) {
            out.shadowLight = int(i);
            break;
        }
}

void SceneView::readObject(GameObject& o, float dt, SceneFrame& out) {
    if (auto* cam = o.getComponent<Camera>(); cam && cam->enabled()) {
        // The last camera on in scene order draws over the others.
        out.hasCamera = true;
        out.camera.eye = vec(o.node().position());
        out.camera.rotation = rotationOf(o.node().rotation());
        out.camera.fieldOfView = std::clamp(cam->fieldOfView, 1.0f, 179.0f);
        out.camera.nearClip = std::max(0.001f, cam->nearClipPlane);
        out.camera.farClip = std::max(out.camera.nearClip * 2, cam->farClipPlane);
    }
    if (auto* sky = o.getComponent<Sky>(); sky && sky->enabled()) {
        out.skyZenith = {sky->zenith.r, sky->zenith.g, sky->zenith.b};
        out.skyHorizon = {sky->horizon.r, sky->horizon.g, sky->horizon.b};
    }
    if (auto* l = o.getComponent<Light>(); l && l->enabled()) {
        SceneLight s;
        s.directional = l->type == LightType::Directional;
        s.direction = glm::normalize(vec(o.node().forward()));
        s.position = vec(o.node().position());
        s.color = glm::vec3(l->color.r, l->color.g, l->color.b) * std::max(0.0f, l->intensity);
        s.range = std::max(0.01f, l->range);
        out.lights.push_back(s);
    }
    auto* r = o.getComponent<Renderer>();
    FigureKind kind;
    if ((!r || r->enabled()) && figureKind(o, kind)) {
        glm::mat4 at = placement(o.node());
        // Each character keeps its own phase, so that a pack does not walk in step.
        float clock = clock_ + float(o.handle().index % 7) * 0.37f;
        glm::vec4 coat;
        bool ownCoat = false;
        if (auto m = r ? r->material() : nullptr) {
            coat = {m->color.r, m->color.g, m->color.b, m->color.a};
            ownCoat = true;
        }
        const float alpha = seeThrough(r);
        const FigurePose pose = poseOf(o, clock);
        const std::vector<FigurePart> parts =
            r && r->model ? modelParts(*r->model, pose, figureHeight(o), ownCoat ? &coat : nullptr)
                          : figureParts(kind, pose, figureHeight(o), o.name() + o.tag(), ownCoat ? &coat : nullptr);
        for (size_t i = 0; i < parts.size(); ++i)
            out.items.push_back({parts[i].mesh, at * parts[i].model, parts[i].color * glm::vec4(1, 1, 1, alpha), false,
                                 &o, parts[i].part, shapeKey(o, i)});
        return;
    }
    if (r && r->enabled()) addShape(o, dt, out);
}

float SceneView::swing(GameObject& o, float dt) {
    const Animator* a = doorAnimator(o);
    if (!a) return 0;
    float& angle = doorAngles_[key(o)];
    float target = a->getBool("Open") ? kDoorOpen : 0;
    float step = kDoorSpeed * dt;
    angle = angle < target ? std::min(target, angle + step) : std::max(target, angle - step);
    return angle;
}

void SceneView::addShape(GameObject& o, float dt, SceneFrame& out) {
    const Renderer& r = *o.getComponent<Renderer>();
    const Collider* c = shapeCollider(o);
    MeshShape shape = r.mesh == MeshShape::Auto ? autoShape(c) : r.mesh;
    glm::vec3 size(1), center(0);
    if (c) {
        size = vec(c->localSize());
        center = vec(c->center);
    }
    // A plane mesh is already 10 wide; its collider, if any, is as flat as the plane.
    if (shape == MeshShape::Plane) size = c ? glm::vec3(size.x / 10, 1, size.z / 10) : glm::vec3(1);
    glm::vec4 color(1, 1, 1, 1);
    bool emissive = false;
    if (auto m = r.material()) {
        color = {m->color.r, m->color.g, m->color.b, m->color.a};
        emissive = m->emissive;
    }
    // A lamp switched on glows through a later slot; one shape has no parts to give it to.
    for (const auto& m : r.materials)
        if (m && m->emissive && !emissive) {
            color = {m->color.r, m->color.g, m->color.b, m->color.a};
            emissive = true;
        }
    glm::mat4 world = placement(o.node()) * scale(vec(o.node().lossyScale()));
    // A door turns about its left edge.
    if (float angle = swing(o, dt); angle != 0) {
        glm::vec3 hinge = center + glm::vec3(-size.x / 2, 0, 0);
        world =
            world * translate(hinge) * glm::rotate(glm::mat4(1), glm::radians(-angle), {0, 1, 0}) * translate(-hinge);
    }
    // Filled from its left end.
    if (float fill = barFill(o); fill < 1) {
        center.x -= size.x * (1 - fill) / 2;
        size.x *= fill;
    }
    color.a *= seeThrough(&r);
    size_t shapes = 0;
    if (r.model) {
        // A model at its own size in the node: one made in unit size fills a prop's box.
        std::vector<glm::mat4> nodes = posedNodes(*r.model, FigurePose{});
        for (size_t n = 0; n < r.model->nodes.size(); ++n)
            for (int p : r.model->nodes[n].parts) {
                const ModelPart& part = r.model->parts[size_t(p)];
                glm::vec4 own{part.color.r, part.color.g, part.color.b, part.color.a * color.a};
                bool tint = part.tinted && r.material();
                out.items.push_back({Mesh::Cube, world * nodes[n], tint ? color : own, tint && emissive, &o, &part,
                                     shapeKey(o, shapes++)});
            }
        return;
    }
    world = world * translate(center);
    auto push = [&](Mesh m, glm::mat4 local) {
        out.items.push_back({m, world * local, color, emissive, &o, nullptr, shapeKey(o, shapes++)});
    };
    switch (shape) {
        case MeshShape::Auto:
        case MeshShape::Cube:
            push(Mesh::Cube, scale(size));
            break;
        case MeshShape::Sphere:
            push(Mesh::Sphere, scale(size));
            break;
        case MeshShape::Cylinder:
            push(Mesh::Cylinder, scale(size));
            break;
        case MeshShape::Plane:
            push(Mesh::Plane, scale(size));
            break;
        case MeshShape::Capsule: {
            float radius = std::min(size.x, size.z) / 2, middle = std::max(0.0f, size.y - 2 * radius);
            push(Mesh::Cylinder, scale({size.x, middle, size.z}));
            for (float end : {-1.0f, 1.0f})
                push(Mesh::Sphere, translate({0, end * middle / 2, 0}) * scale({size.x, 2 * radius, size.z}));
            break;
        }
    }
}

}  // namespace eng
