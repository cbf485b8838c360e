// Ray casts and the character mover's capsule sweep.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/GameObject.h"
#include "platform/core/ValueChecks.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/bullet/BulletShapes.h"
#include "platform/physics/bullet/BulletWorldParts.h"

namespace eng {

namespace {

constexpr float kSkin = 1e-3f;    // a mover stops this short of what it meets
constexpr float kGround = 0.5f;   // a surface whose normal is at least this upright is ground
constexpr float kFarAway = 1e6f;  // an endless ray stops here

// The shape that a hit on `o` (part `part` of a compound) met, and where it is.
const btCollisionShape* partShape(const btCollisionObject& o, int part, btTransform& where) {
    const btCollisionShape* s = o.getCollisionShape();
    where = o.getWorldTransform();
    if (s->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto* c = static_cast<const btCompoundShape*>(s);
        if (part < 0 || part >= c->getNumChildShapes()) return nullptr;
        where = where * c->getChildTransform(part);
        return c->getChildShape(part);
    }
    return s;
}

}  // namespace

std::optional<RaycastHit> BulletWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                               bool hitTriggers) {
    settle();
    Vec3 dir = direction.normalized();
    if (dir.lengthSquared() == 0 || !finite(origin) || !(maxDistance > 0)) return std::nullopt;
    const float length = std::isfinite(maxDistance) ? maxDistance : kFarAway;

    struct Callback : btCollisionWorld::RayResultCallback {
        btVector3 from, to;
        uint32_t mask;
        bool triggers;
        Collider* collider = nullptr;
        btVector3 normal;

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const auto* p = static_cast<const Proxy*>(o->getUserPointer());
            if (!p || p->colliders.empty() || (p->trigger && !triggers)) return false;
            int layer = p->entry->object->layer();
            return layer >= 0 && layer < 32 && (mask >> layer & 1u);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
            // A ray does not see a collider it starts inside: those hits face along the ray.
            if (n.dot(to - from) > 0) return m_closestHitFraction;
            int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            btTransform where;
            const btCollisionShape* s = partShape(*r.m_collisionObject, part, where);
            if (s && r.m_hitFraction < 1e-4f && strictlyInside(*s, where, from)) return m_closestHitFraction;
            const auto* p = static_cast<const Proxy*>(r.m_collisionObject->getUserPointer());
            collider =
                part >= 0 && size_t(part) < p->colliders.size() ? p->colliders[size_t(part)] : p->colliders.front();
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            normal = n.length2() > 0 ? n.normalized() : btVector3(0, 0, 0);
            return r.m_hitFraction;
        }
    } cb;
    cb.from = toBt(origin);
    cb.to = toBt(origin + dir * length);
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    // The default ray test misses convex shapes whose margin the ray starts in (a foot on the floor).
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world_->rayTest(cb.from, cb.to, cb);
    if (!cb.collider) return std::nullopt;
    float distance = float(cb.m_closestHitFraction) * length;
    return RaycastHit{cb.collider, origin + dir * distance, distance, fromBt(cb.normal)};
}

Vec3 BulletWorld::sweepCapsule(const CharacterMover& mover, Vec3 base, Vec3 displacement, bool& grounded) {
    settle();
    grounded = false;
    const float radius = positive(mover.radius) ? mover.radius : 0.01f;
    const float height = std::max(positive(mover.height) ? mover.height : 0.0f, 2 * radius);
    btCapsuleShape capsule(radius, height - 2 * radius);
    const GameObject* self = &mover.gameObject();

    struct Callback : btCollisionWorld::ClosestConvexResultCallback {
        Callback(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {}
        const GameObject* self = nullptr;  // the mover's own colliders, and its children's, move with it
        btVector3 motion;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const auto* p = static_cast<const Proxy*>(o->getUserPointer());
            return p && !p->colliders.empty() && !p->trigger && p->entry->carrier != self;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            if (n.dot(motion) >= 0) return m_closestHitFraction;  // moving away: lets a mover out of an overlap
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    };

    const Vec3 middle{0, height / 2, 0};
    Vec3 position = base;
    Vec3 rest = displacement;
    // Up to four legs: each stops at what it meets and slides the rest along its surface.
    for (int leg = 0; leg < 4 && rest.lengthSquared() > 1e-12f; ++leg) {
        btTransform from = pose(position + middle, Quat::identity());
        btTransform to = pose(position + middle + rest, Quat::identity());
        Callback cb(from.getOrigin(), to.getOrigin());
        cb.self = self;
        cb.motion = toBt(rest);
        world_->convexSweepTest(&capsule, from, to, cb);
        if (!cb.hasHit()) {
            position += rest;
            break;
        }
        float length = rest.length();
        Vec3 dir = rest / length;
        float travel = std::max(0.0f, float(cb.m_closestHitFraction) * length - kSkin);
        position += dir * travel;
        Vec3 n = fromBt(cb.m_hitNormalWorld).normalized();
        if (n.y >= kGround) grounded = true;
        rest = dir * (length - travel);
        rest -= n * Vec3::dot(rest, n);
    }
    return position;
}

}  // namespace eng
