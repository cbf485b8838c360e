#pragma once
// Our colliders as Bullet shapes, and conversions between our values and Bullet's.
#include <memory>

#include <btBulletCollisionCommon.h>

#include "platform/core/Math.h"

namespace eng {

class Collider;

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 fromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline Quat fromBt(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
inline btTransform pose(Vec3 position, Quat rotation) { return btTransform(toBt(rotation), toBt(position)); }

// The collider's shape at the node's scale (non-uniform scale takes the largest axis for
// round shapes); sizes too small or not numbers become a sliver.
std::unique_ptr<btCollisionShape> makeShape(const Collider& c, Vec3 scale);
// Where the shape sits on the node: its centre, scaled.
btTransform shapeOffset(const Collider& c, Vec3 scale);

// Whether `point` (world) lies strictly inside the convex shape placed at `where`.
bool strictlyInside(const btCollisionShape& shape, const btTransform& where, const btVector3& point);

}  // namespace eng
