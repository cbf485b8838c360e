#include "platform/physics/bullet/BulletWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/ValueChecks.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/bullet/BulletShapes.h"
#include "platform/physics/bullet/BulletWorldParts.h"

namespace eng {

namespace {

// Broadphase groups. Static colliders never pair with each other: a contact needs a body or a
// mover on one side, so those pairs would only cost.
constexpr int kStatic = 1 << 6;
constexpr int kMoving = 1 << 7;
// Solid shapes this close count as touching.
constexpr btScalar kTouch = 1e-3f;

// A step's loops reach each entry's node, body, colliders and Bullet body, which lie all over
// memory; asking for those of an entry a few places ahead lets their loads overlap.
constexpr size_t kAhead = 8;
void prefetchLines(const void* p, size_t from, size_t to) {
    for (size_t at = from; at < to; at += 64) __builtin_prefetch(static_cast<const char*>(p) + at);
    __builtin_prefetch(static_cast<const char*>(p) + to - 1);
}
template <class Entry>
void prefetch(const std::vector<Entry*>& order, size_t i, bool colliders) {
    if (i + 2 * kAhead < order.size()) prefetchLines(order[i + 2 * kAhead], 0, colliders ? 128 : 64);
    if (i + kAhead >= order.size()) return;
    const Entry& e = *order[i + kAhead];
    const GameObject& o = *e.object;
    prefetchLines(&o.node(), 0, sizeof(Node) + sizeof(GameObject*));  // and the parent, next to it
    if (e.body) prefetchLines(&e.body->isKinematic, 0, 24);           // its fields up to whether it was pushed
    if (e.rigid) {
        prefetchLines(e.rigid, 0, 64);  // the pose
        __builtin_prefetch(&e.rigid->getLinearVelocity());
    }
    if (colliders && e.firstCollider.collider) prefetchLines(&e.firstCollider.collider->isTrigger, 0, 28);
}

// Code sets a body's friction as well as scenes, whose values are checked: whatever it sets,
// Bullet must not be given a value that makes a body stick or fly.
float sanitizedFriction(float f) { return std::isfinite(f) ? std::clamp(f, 0.0f, 10.0f) : 0.5f; }

bool samePose(Vec3 p, Quat r, Vec3 q, Quat s) {
    return (p - q).lengthSquared() < 1e-12f && std::fabs(Quat::dot(r, s)) > 1 - 1e-7f;
}

bool carries(const GameObject& o) {
    for (const auto& p : o.components()) {
        const Component* c = p.get();
        if (!c->destroyed() && c->isActiveAndEnabled() &&
            (dynamic_cast<const PhysicsBody*>(c) || dynamic_cast<const CharacterMover*>(c)))
            return true;
    }
    return false;
}

// The nearest parent that carries a live body or mover.
const GameObject* carrierAbove(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (carries(*p)) return p;
    return nullptr;
}

// Broadphase pairs by group and mask, as Bullet's own test does, but never two parts of one
// carrier: a body does not meet the colliders that move with it. Each Bullet object carries its
// carrier's number (carrierNumber), so the test reads no more than the two objects.
struct CarrierFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const int ca = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex();
        return ca == 0 || ca != static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex();
    }
};

// 0 for none; else the carrier's slot, unique among live objects, plus one.
int carrierNumber(const GameObject* carrier) { return carrier ? int(carrier->handle().index) + 1 : 0; }

void gather(const GameObject& o, std::vector<BuiltCollider>& colliders, PhysicsBody*& body, bool& mover) {
    for (const auto& p : o.components()) {
        Component* c = p.get();
        if (c->destroyed() || !c->isActiveAndEnabled()) continue;
        if (auto* col = dynamic_cast<Collider*>(c))
            colliders.push_back(BuiltCollider::of(*col));
        else if (auto* b = dynamic_cast<PhysicsBody*>(c))
            body = body ? body : b;
        else if (dynamic_cast<CharacterMover*>(c))
            mover = true;
    }
}

}  // namespace

BulletWorld::BulletWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<CarrierFilter>()) {
    makeWorld();
}

BulletWorld::~BulletWorld() { takeDown(); }

void BulletWorld::makeWorld() {
    world_ =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    // Static colliders are placed by hand when their nodes move; only moving ones need fresh bounds each step.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(btVector3(0, 0, 0));  // each body gets the world's gravity itself
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

void BulletWorld::clear() {
    takeDown();
    entries_.clear();
    order_.clear();
    velocities_.clear();
    pending_.clear();
    stale_.clear();
    free_.clear();
    pool_.clear();
    makeWorld();
}

void BulletWorld::takeDown() {
    // Bullet takes objects out one by one, searching all pairs for each object and all bodies
    // for each body: a scene's worth would cost the square of its size. So the pairs go first,
    // each found by its hash, and then the world with everything in it.
    btOverlappingPairCache* pairs = broadphase_->getOverlappingPairCache();
    btBroadphasePairArray& all = pairs->getOverlappingPairArray();
    for (int n = all.size(); n > 0; n = all.size()) {
        btBroadphaseProxy* a = all[n - 1].m_pProxy0;
        btBroadphaseProxy* b = all[n - 1].m_pProxy1;
        pairs->removeOverlappingPair(a, b, dispatcher_.get());
        if (all.size() >= n) break;  // not found by its hash: the world's own teardown takes the rest
    }
    world_.reset();
}

void BulletWorld::refresh(GameObject& o) {
    // A destroyed object's components are all going: it will have no entry.
    if (o.destroyed()) return drop(o);
    Entry*& e = entries_[&o];
    if (!e) {
        if (free_.empty()) {
            e = &pool_.emplace_back();
        } else {
            e = free_.back();
            free_.pop_back();
        }
        e->object = &o;
    }
    if (!e->queued) {
        e->queued = true;
        pending_.push_back(e);
    }
}

void BulletWorld::refreshBelow(GameObject& o) {
    for (GameObject* c : o.children()) {
        if (entries_.count(c)) refresh(*c);
        refreshBelow(*c);
    }
}

void BulletWorld::drop(GameObject& o) {
    auto it = entries_.find(&o);
    if (it == entries_.end()) return;
    Entry* e = it->second;
    entries_.erase(it);
    if (e->queued)
        e->object = nullptr;  // its turn in pending_ frees it
    else
        release(*e);
}

// Takes the entry out of the world and puts it up for reuse; its object is forgotten already.
void BulletWorld::release(Entry& e) {
    if (e.built) {
        tearDown(e);
        order_[e.index] = order_.back();
        order_[e.index]->index = e.index;
        order_.pop_back();
        velocities_[e.index] = velocities_.back();
        velocities_.pop_back();
    }
    e = Entry{};
    free_.push_back(&e);
}

void BulletWorld::settle() {
    // Building runs no component steps, so nothing joins the list while it is walked.
    for (Entry* e : pending_) {
        e->queued = false;
        if (e->object)
            rebuild(*e);
        else
            release(*e);
    }
    pending_.clear();
}

void BulletWorld::rebuild(Entry& e) {
    if (e.built) tearDown(e);
    e.colliders.clear();
    e.body = nullptr;
    bool mover = false;
    gather(*e.object, e.colliders, e.body, mover);
    if (e.colliders.empty() && !e.body) {
        entries_.erase(e.object);
        release(e);
        return;
    }
    e.parent = e.object->parent();
    e.carrier = e.body || mover ? e.object : carrierAbove(*e.object);
    e.carried = e.carrier != nullptr;
    e.firstCollider = e.colliders.empty() ? BuiltCollider{} : e.colliders.front();
    e.moreColliders = e.colliders.size() > 1;
    if (!e.built) {
        e.built = true;
        e.index = order_.size();
        order_.push_back(&e);
        velocities_.emplace_back();
    }
    build(e);
}

void BulletWorld::build(Entry& e) {
    ++builds_;
    Node& n = e.object->node();
    e.placedPosition = n.position();
    e.placedRotation = n.rotation();
    e.placedAt = Node::takeReading();
    e.scale = n.lossyScale();
    e.gravity = false;
    btTransform at = pose(e.placedPosition, e.placedRotation);

    if (PhysicsBody* b = e.body) {
        e.kinematic = b->isKinematic;
        e.mass = b->mass;
        e.freeze = b->freezeRotation;
        e.bodyProxy = Proxy{&e, {}, false, nullptr, nullptr, btTransform::getIdentity()};
        for (const BuiltCollider& c : e.colliders)
            if (!c.trigger) e.bodyProxy.colliders.push_back(c.collider);
        const std::vector<Collider*>& solids = e.bodyProxy.colliders;
        const bool solid = !solids.empty();
        // A lone centred collider is the body's shape itself: Bullet meets plain shapes faster.
        if (solids.size() == 1 && solids.front()->center == Vec3{}) {
            e.bodyShape = makeShape(*solids.front(), e.scale);
        } else if (solid) {
            auto compound = std::make_unique<btCompoundShape>();
            for (Collider* c : solids) {
                e.childShapes.push_back(makeShape(*c, e.scale));
                compound->addChildShape(shapeOffset(*c, e.scale), e.childShapes.back().get());
            }
            e.bodyShape = std::move(compound);
        } else {  // a body without a solid collider still falls, but meets nothing
            e.bodyShape = std::make_unique<btSphereShape>(btScalar(0.01));
        }
        float mass = e.kinematic ? 0 : (positive(b->mass) ? b->mass : 1);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) e.bodyShape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.bodyShape.get(), inertia);
        info.m_startWorldTransform = at;
        e.rigidBody = std::make_unique<btRigidBody>(info);
        e.rigid = e.rigidBody.get();
        e.rigid->setFlags(e.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (e.kinematic)
            e.rigid->setCollisionFlags(e.rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bodies never sleep: a sleeping body would drop out of the trigger volumes it rests in.
        e.rigid->setActivationState(DISABLE_DEACTIVATION);
        if (e.freeze) e.rigid->setAngularFactor(0);
        e.rigid->setFriction(sanitizedFriction(b->friction));
        if (!e.kinematic && finite(b->velocity)) e.rigid->setLinearVelocity(toBt(b->velocity));
        e.rigid->setUserPointer(&e.bodyProxy);
        e.rigid->setUserIndex(carrierNumber(e.carrier));
        world_->addRigidBody(e.rigid, solid ? kMoving : 0, solid ? kStatic | kMoving : 0);
    }

    for (const BuiltCollider& c : e.colliders) {
        if (e.body && !c.trigger) continue;
        auto p = std::make_unique<Proxy>();
        p->entry = &e;
        p->colliders = {c.collider};
        p->trigger = c.trigger;
        p->shape = makeShape(*c.collider, e.scale);
        p->offset = shapeOffset(*c.collider, e.scale);
        p->object = std::make_unique<btCollisionObject>();
        p->object->setCollisionShape(p->shape.get());
        p->object->setWorldTransform(at * p->offset);
        int flags = p->object->getCollisionFlags();
        if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        flags |= e.carried ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        p->object->setCollisionFlags(flags);
        // Static ones are asleep so that the world leaves their bounds alone between moves.
        p->object->setActivationState(e.carried ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        p->object->setUserPointer(p.get());
        p->object->setUserIndex(carrierNumber(e.carrier));
        world_->addCollisionObject(p->object.get(), e.carried ? kMoving : kStatic,
                                   e.carried ? kStatic | kMoving : kMoving);
        e.loose.push_back(std::move(p));
    }
    e.hasLoose = !e.loose.empty();
}

void BulletWorld::tearDown(Entry& e) {
    if (e.rigid) world_->removeRigidBody(e.rigid);
    for (auto& p : e.loose) world_->removeCollisionObject(p->object.get());
    e.loose.clear();
    e.hasLoose = false;
    e.rigid = nullptr;
    e.rigidBody.reset();
    e.bodyShape.reset();
    e.childShapes.clear();
    e.bodyProxy.colliders.clear();
}

bool BulletWorld::changed(const Entry& e, bool moved) const {
    if (e.firstCollider.collider && !e.firstCollider.matches(*e.firstCollider.collider)) return true;
    if (e.moreColliders)
        for (size_t i = 1; i < e.colliders.size(); ++i)
            if (!e.colliders[i].matches(*e.colliders[i].collider)) return true;
    if (const PhysicsBody* b = e.body)
        if (b->isKinematic != e.kinematic || b->mass != e.mass || b->freezeRotation != e.freeze) return true;
    // Scales change only with a move.
    if (!moved) return false;
    if (e.object->parent() != e.parent) return true;  // it may belong to another carrier now
    return !(e.object->node().lossyScale() == e.scale);
}

void BulletWorld::placeLoose(Entry& e, Vec3 position, Quat rotation) {
    if (!e.hasLoose) return;
    btTransform at = pose(position, rotation);
    for (auto& p : e.loose) {
        p->object->setWorldTransform(at * p->offset);
        world_->updateSingleAabb(p->object.get());
    }
}

void BulletWorld::step(float dt, Vec3 gravity) {
    settle();
    if (!(gravity == gravity_)) {  // every body that falls takes the new gravity
        gravity_ = gravity;
        for (Entry* e : order_)
            if (e->rigid && e->gravity) e->rigid->setGravity(toBt(gravity));
    }
    // Sizes, flags or scales edited since the last step: those entries are made again first.
    const uint64_t reading = Node::takeReading();
    stale_.clear();
    for (size_t i = 0; i < order_.size(); ++i) {
        prefetch(order_, i, true);
        Entry* e = order_[i];
        const bool moved = e->object->node().movedSince(e->placedAt);
        if (changed(*e, moved))
            stale_.push_back(e);
        else
            push(*e, i, dt, moved, reading);
    }
    for (Entry* e : stale_) {
        rebuild(*e);
        if (e->built) push(*e, e->index, dt, false, reading);
    }

    world_->stepSimulation(dt, 0);

    // What the bodies write back is stamped after this reading, and what code moves before the
    // next step after the one that ends this step.
    const uint64_t written = Node::takeReading();
    for (size_t i = 0; i < order_.size(); ++i) {
        prefetch(order_, i, false);
        if (order_[i]->rigid && !order_[i]->kinematic) pull(*order_[i], written);
    }
    Node::takeReading();
}

// Takes up what code did to the node and the body since the last step.
void BulletWorld::push(Entry& e, size_t at, float dt, bool nodeMoved, uint64_t reading) {
    Node& n = e.object->node();
    // Physics placed the node itself, or saw it last step, and nothing moved it or a parent
    // since: it is where it was.
    Vec3 p = nodeMoved ? n.position() : e.placedPosition;
    Quat r = nodeMoved ? n.rotation() : e.placedRotation;
    bool moved = nodeMoved && !samePose(p, r, e.placedPosition, e.placedRotation);
    e.placedAt = reading;
    if (e.rigid && !e.kinematic) {
        PhysicsBody& b = *e.body;
        if (moved) {  // moving the node moves the body there
            btTransform t = pose(p, r);
            e.rigid->setWorldTransform(t);
            e.rigid->setInterpolationWorldTransform(t);
            placeLoose(e, p, r);
            e.placedPosition = p;
            e.placedRotation = r;
        }
        // The body's velocity is Bullet's as last written back, unless code set it since.
        if (!(b.velocity == fromBt(e.rigid->getLinearVelocity())) && finite(b.velocity))
            e.rigid->setLinearVelocity(toBt(b.velocity));
        if (float f = sanitizedFriction(b.friction); e.rigid->getFriction() != f) e.rigid->setFriction(f);
        if (b.useGravity != e.gravity) {
            e.rigid->setGravity(b.useGravity ? toBt(gravity_) : btVector3(0, 0, 0));
            e.gravity = b.useGravity;
        }
        if (b.pushed()) {
            Vec3 f = b.takeForce();
            if (finite(f) && f.lengthSquared() > 0) e.rigid->applyCentralForce(toBt(f));
            for (const auto& imp : b.takeImpulses())  // the velocity took the impulse already; this is its spin
                e.rigid->applyTorqueImpulse(toBt(imp.point - p).cross(toBt(imp.impulse)));
        }
        velocities_[at] = fromBt(e.rigid->getLinearVelocity());
    } else {
        velocities_[at] = moved && dt > 0 ? (p - e.placedPosition) / dt : Vec3{};
        if (moved) {
            if (e.rigid) e.rigid->setWorldTransform(pose(p, r));  // Bullet finds a kinematic body's velocity itself
            placeLoose(e, p, r);
            e.placedPosition = p;
            e.placedRotation = r;
        }
        if (e.body && e.body->pushed()) {  // a kinematic body is not pushed
            e.body->takeForce();
            e.body->takeImpulses();
        }
    }
}

// Writes a simulated body back to its node.
void BulletWorld::pull(Entry& e, uint64_t reading) {
    const btTransform& t = e.rigid->getWorldTransform();
    const Vec3 p = fromBt(t.getOrigin());
    Node& n = e.object->node();
    n.setPosition(p);
    e.placedPosition = n.position();
    // A body that may not turn keeps the turn it was given (Bullet only renormalises it).
    const Quat r = e.freeze ? e.placedRotation : fromBt(t.getRotation());
    if (!e.freeze) {
        n.setRotation(r);
        e.placedRotation = n.rotation();
    }
    // Its own write is no move; a body under another body is looked at again, as the one
    // above may move it after this.
    if (!e.object->parent()) e.placedAt = reading + 1;
    placeLoose(e, p, r);
    e.body->velocity = fromBt(e.rigid->getLinearVelocity());
}

Collider* BulletWorld::colliderOf(const btCollisionObject* o, int part) const {
    const auto* p = static_cast<const Proxy*>(o->getUserPointer());
    if (!p || p->colliders.empty()) return nullptr;
    if (part >= 0 && size_t(part) < p->colliders.size()) return p->colliders[size_t(part)];
    return p->colliders.front();
}

void BulletWorld::contacts(std::vector<RawContact>& overlaps, std::vector<RawContact>& touches) const {
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int k = m->getNumContacts();
        if (k == 0) continue;
        int best = 0;
        for (int j = 1; j < k; ++j)
            if (m->getContactPoint(j).getDistance() < m->getContactPoint(best).getDistance()) best = j;
        const btManifoldPoint& pt = m->getContactPoint(best);
        const auto* pa = static_cast<const Proxy*>(m->getBody0()->getUserPointer());
        const auto* pb = static_cast<const Proxy*>(m->getBody1()->getUserPointer());
        Collider* ca = colliderOf(m->getBody0(), pt.m_index0);
        Collider* cb = colliderOf(m->getBody1(), pt.m_index1);
        if (!ca || !cb) continue;
        Vec3 rv = velocities_[pa->entry->index] - velocities_[pb->entry->index];
        if (pa->trigger || pb->trigger) {
            if (pt.getDistance() <= 0) overlaps.push_back({ca, cb, rv});
        } else if (pt.getDistance() <= kTouch) {
            touches.push_back({ca, cb, rv});
        }
    }
}

}  // namespace eng
