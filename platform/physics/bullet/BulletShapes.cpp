/*
 * Turns a collider's scaled size into a Bullet shape centred on its own origin, with the
 * collider's centre kept apart as an offset transform. A caller places the shape by multiplying
 * the node's pose by that offset. The point test works the other way, bringing a world point into
 * the shape's own space.
 */
#include "platform/physics/bullet/BulletShapes.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"

namespace eng {

namespace {

constexpr float kSliver = 1e-4f;

// NaN, infinity, zero and negative sizes all end as kSliver.
float sane(float v) { return std::isfinite(v) && v > kSliver ? v : kSliver; }
Vec3 absScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

}  // namespace

std::unique_ptr<btCollisionShape> makeShape(const Collider& c, Vec3 scale) {
    Vec3 s = absScale(scale);
    Vec3 size = c.localSize();
    switch (c.shape()) {
        case ColliderShape::Box:
            return std::make_unique<btBoxShape>(
                btVector3(sane(size.x * s.x) / 2, sane(size.y * s.y) / 2, sane(size.z * s.z) / 2));
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(sane(size.x / 2 * std::max({s.x, s.y, s.z})));
        case ColliderShape::Capsule: {
            float radius = sane(size.x / 2 * std::max(s.x, s.z));
            float height = sane(size.y * s.y);
            // With radius 0.5, height 2 leaves a straight part of 1; height 1 or less leaves none,
            // so a sphere remains.
            if (height <= 2 * radius) return std::make_unique<btSphereShape>(radius);
            return std::make_unique<btCapsuleShape>(radius, height - 2 * radius);  // Bullet counts the straight part
        }
    }
    return std::make_unique<btSphereShape>(kSliver);
}

btTransform shapeOffset(const Collider& c, Vec3 scale) {
    btTransform t;
    t.setIdentity();
    // The scale keeps its sign here, so a negative one mirrors the centre.
    t.setOrigin(toBt(Vec3::scale(c.center, scale)));
    return t;
}

bool strictlyInside(const btCollisionShape& shape, const btTransform& where, const btVector3& point) {
    // Points on the surface or within eps of it count as outside, so a sliver contains nothing.
    constexpr btScalar eps = 1e-4f;
    btVector3 p = where.invXform(point);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return std::fabs(p.x()) < h.x() - eps && std::fabs(p.y()) < h.y() - eps && std::fabs(p.z()) < h.z() - eps;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            return p.length() < r - eps;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& cap = static_cast<const btCapsuleShape&>(shape);
            btScalar half = cap.getHalfHeight();
            // Nearest point on the capsule's inner segment: with half 0.5, a p.y of 0.8 clamps to
            // 0.5.
            btVector3 axis(0, std::clamp(p.y(), -half, half), 0);
            return (p - axis).length() < cap.getRadius() - eps;
        }
        default:
            return false;
    }
}

}  // namespace eng
