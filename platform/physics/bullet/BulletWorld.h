#pragma once
// The simulation on Bullet. Each scene object with live colliders, a live body or a mover has
// one entry: a rigid body holding its solid colliders when it has a physics body, and one
// collision object for each other collider (triggers follow the body). The colliders of an
// object without a body or mover belong to the nearest parent that carries one and follow their
// node, as do a mover's own: they meet what the body meets, but take no part in its simulation
// (they do not stop it). With no such parent they are static. Between steps
// the nodes are the truth: a step first takes up what moved or changed, then simulates, then
// writes the bodies back to their nodes. An object's entry is made when the next step or query
// needs it, so that an object whose colliders and body activate one after the other is built once.
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
struct btOverlapFilterCallback;

namespace eng {

class CharacterMover;
class Collider;
class GameObject;

// Two colliders that overlap (a trigger on either side) or touch (both solid).
struct RawContact {
    Collider* a;
    Collider* b;
    Vec3 relativeVelocity;  // a's velocity less b's, before the step
};

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // The object's entry is to be made again from its live colliders, body and mover (none: no
    // entry) before the next step or query.
    void refresh(GameObject& o);
    // The same for every object below `o`: whether their colliders belong to a carrier may change.
    void refreshBelow(GameObject& o);
    // The object is going away: its entry goes now.
    void drop(GameObject& o);
    // Takes everything out at once, as when the whole scene goes.
    void clear();
    void step(float dt, Vec3 gravity);
    // The pairs of the last step, appended.
    void contacts(std::vector<RawContact>& overlaps, std::vector<RawContact>& touches) const;

    // Queries see the world as of the last step, and what was added since.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                      bool hitTriggers);
    // Moves the mover's capsule from `base` by `displacement`, sliding along solid colliders;
    // returns where its base ends up, and whether something stood under it on the way.
    Vec3 sweepCapsule(const CharacterMover& mover, Vec3 base, Vec3 displacement, bool& grounded);

    size_t entryCount() const { return order_.size(); }
    // Entries built since the world was made: each costs Bullet a new body or collision object.
    size_t builds() const { return builds_; }

    struct Proxy;
    struct Entry;

private:
    void makeWorld();
    void takeDown();
    void settle();
    void rebuild(Entry& e);
    void build(Entry& e);
    void tearDown(Entry& e);
    void release(Entry& e);
    // `moved`: its node or a parent moved since the entry last placed it.
    bool changed(const Entry& e, bool moved) const;
    // `at`: the entry's place in order_, known to the caller without reading the entry's index;
    // `reading`: the node change clock's, taken before the step looked at any node.
    void push(Entry& e, size_t at, float dt, bool moved, uint64_t reading);
    void pull(Entry& e, uint64_t reading);
    void placeLoose(Entry& e, Vec3 position, Quat rotation);
    Collider* colliderOf(const btCollisionObject* o, int part) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unordered_map<const GameObject*, Entry*> entries_;
    std::deque<Entry> pool_;  // entries side by side, so that a step walks memory in order
    std::vector<Entry*> free_;
    std::vector<Entry*> order_;     // built entries in the order they came
    std::vector<Vec3> velocities_;  // each of order_'s before the last step, for relative velocities
    std::vector<Entry*> pending_;   // to be made again before the next step or query
    std::vector<Entry*> stale_;     // a step's entries whose colliders or body changed
    Vec3 gravity_{};                // as last given to the bodies
    size_t builds_ = 0;
};

}  // namespace eng
