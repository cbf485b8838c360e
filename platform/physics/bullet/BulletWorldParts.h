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
    Collider* collider = nullptr;
    Collider::SizeReader sizeOf = nullptr;
    Vec3 size;
    Vec3 center;
    bool trigger = false;

    static BuiltCollider of(Collider& c) { return {&c, c.sizeReader(), c.localSize(), c.center, c.isTrigger}; }
    // The shape's kind is its type's, so it never changes.
    bool matches(const Collider& c) const { return c.isTrigger == trigger && c.center == center && sizeOf(c) == size; }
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

// A step reads the first two cache lines of every entry and, for most entries, nothing else of
// it: the entries are many and spread over more memory than the cache holds beside Bullet's own.
struct alignas(64) BulletWorld::Entry {
    GameObject* object = nullptr;
    PhysicsBody* body = nullptr;
    btRigidBody* rigid = nullptr;  // owned by rigidBody
    Vec3 placedPosition{};         // the node's pose as the world last had it
    Quat placedRotation{};
    uint64_t placedAt = 0;  // the node change clock's reading then: unmoved since, the pose holds
    bool gravity = false;        // the body falls under the world's gravity
    bool carried = false;        // a body or a mover: its colliders move, and meet static ones
    bool kinematic = false;
    bool freeze = false;
    bool hasLoose = false;       // loose is not empty
    bool moreColliders = false;  // colliders holds more than firstCollider

    BuiltCollider firstCollider{};  // colliders' first, kept here for the step's comparison
    Vec3 scale = Vec3::one();
    float mass = 1;

    // The object whose body or mover its colliders belong to: its own, or the nearest parent's
    // (nullptr: static). Parts of one carrier never meet each other.
    const GameObject* carrier = nullptr;
    const GameObject* parent = nullptr;  // as at its build: moved elsewhere, it is built again
    bool built = false;                  // in order_ and in the Bullet world
    bool queued = false;                 // in pending_
    size_t index = 0;                    // in order_, while built
    std::unique_ptr<btRigidBody> rigidBody;
    std::vector<BuiltCollider> colliders;
    std::vector<std::unique_ptr<Proxy>> loose;  // colliders that are not part of the rigid body
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::unique_ptr<btCollisionShape> bodyShape;
    Proxy bodyProxy;
};

}  // namespace eng
