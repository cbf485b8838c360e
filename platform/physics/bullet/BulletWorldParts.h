#pragma once
// The inside of BulletWorld's entries, shared by its step and its queries.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/bullet/BulletWorld.h"

namespace eng {

class PhysicsBody;

// What a collider's part of an entry was built from; when the collider differs, the entry is
// built again.
struct BuiltCollider {
    Collider* collider;
    Vec3 size;
    Vec3 center;
    bool trigger;

    static BuiltCollider of(Collider& c) { return {&c, c.localSize(), c.center, c.isTrigger}; }
    // The shape's kind is its type's, so it never changes.
    bool matches(const Collider& c) const {
        return c.isTrigger == trigger && c.center == center && c.localSize() == size;
    }
};

// What a Bullet collision object stands for: a body's solid colliders (by child index) or one collider.
struct BulletWorld::Proxy {
    Entry* entry = nullptr;
    std::vector<Collider*> colliders;
    bool trigger = false;
    std::unique_ptr<btCollisionShape> shape;    // a lone collider's
    std::unique_ptr<btCollisionObject> object;  // a lone collider's
    btTransform offset = btTransform::getIdentity();
};

// The fields that every step reads come first, side by side.
struct alignas(64) BulletWorld::Entry {
    GameObject* object = nullptr;
    PhysicsBody* body = nullptr;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<BuiltCollider> colliders;
    std::vector<std::unique_ptr<Proxy>> loose;  // colliders that are not part of the rigid body
    bool built = false;                         // in order_ and in the Bullet world
    bool queued = false;                        // in pending_
    bool gravity = false;                       // the body falls under the world's gravity
    bool carried = false;                       // a body or a mover: its colliders move, and meet static ones
    bool kinematic = false;
    bool freeze = false;
    float mass = 1;
    Vec3 scale = Vec3::one();
    Vec3 placedPosition{};  // the node's pose as the world last had it
    Quat placedRotation{};
    Vec3 writtenVelocity{};  // the body's velocity as last written back
    Vec3 velocity{};         // before the last step, for relative velocities

    size_t index = 0;  // in order_, while built
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::unique_ptr<btCollisionShape> bodyShape;
    Proxy bodyProxy;
};

}  // namespace eng
