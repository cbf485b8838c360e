#pragma once
// The simulation on Bullet. Each scene object with live colliders, a live body or a mover has
// one entry: a rigid body holding its solid colliders when it has a physics body, and one
// collision object for each other collider (triggers follow the body; an object without a body
// is static unless it carries a character mover, whose colliders follow the node). Between steps
// the nodes are the truth: a step first takes up what moved or changed, then simulates, then
// writes the bodies back to their nodes.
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

    // Makes the object's entry again from its live colliders, body and mover (none: no entry).
    void rebuild(GameObject& o);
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

private:
    struct Proxy;
    struct Entry;
    void build(Entry& e);
    void tearDown(Entry& e);
    bool changed(const Entry& e) const;
    void takeUpFresh();
    void placeLoose(Entry& e, Vec3 position, Quat rotation);
    Collider* colliderOf(const btCollisionObject* o, int part) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unordered_map<const GameObject*, std::unique_ptr<Entry>> entries_;
    std::vector<Entry*> order_;  // scene entries in the order they came
    // Objects built since the last step: code sets a new collider's size or moves its node
    // right after adding it, and a query before the next step must see that.
    std::vector<const GameObject*> fresh_;
    float lastDt_ = 0.02f;
};

}  // namespace eng
