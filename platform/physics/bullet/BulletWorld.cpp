#include "platform/physics/bullet/BulletWorld.h"

#include <btBulletDynamicsCommon.h>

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

bool samePose(Vec3 p, Quat r, Vec3 q, Quat s) {
    return (p - q).lengthSquared() < 1e-12f && std::fabs(Quat::dot(r, s)) > 1 - 1e-7f;
}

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
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
    // Static colliders are placed by hand when their nodes move; only moving ones need fresh bounds each step.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(btVector3(0, 0, 0));  // each body gets the world's gravity itself, every step
}

BulletWorld::~BulletWorld() {
    for (Entry* e : order_) tearDown(*e);
}

void BulletWorld::rebuild(GameObject& o) {
    auto it = entries_.find(&o);
    Entry* e = it == entries_.end() ? nullptr : it->second.get();
    if (e) tearDown(*e);
    std::vector<BuiltCollider> colliders;
    PhysicsBody* body = nullptr;
    bool mover = false;
    gather(o, colliders, body, mover);
    if (colliders.empty() && !body) {
        if (e) {
            order_[e->index] = order_.back();
            order_[e->index]->index = e->index;
            order_.pop_back();
            entries_.erase(it);
        }
        return;
    }
    if (!e) {
        auto owned = std::make_unique<Entry>();
        e = owned.get();
        e->object = &o;
        e->index = order_.size();
        order_.push_back(e);
        entries_.emplace(&o, std::move(owned));
    }
    e->colliders = std::move(colliders);
    e->body = body;
    e->carried = body || mover;
    build(*e);
    fresh_.push_back(&o);
}

void BulletWorld::takeUpFresh() {
    std::vector<const GameObject*> fresh;
    fresh.swap(fresh_);
    for (const GameObject* o : fresh) {
        auto it = entries_.find(o);
        if (it == entries_.end()) continue;
        Entry& e = *it->second;
        const Node& n = e.object->node();
        if (changed(e) || !samePose(n.position(), n.rotation(), e.placedPosition, e.placedRotation)) rebuild(*e.object);
    }
    fresh_.clear();
}

void BulletWorld::build(Entry& e) {
    Node& n = e.object->node();
    e.placedPosition = n.position();
    e.placedRotation = n.rotation();
    e.scale = n.lossyScale();
    btTransform at = pose(e.placedPosition, e.placedRotation);

    if (PhysicsBody* b = e.body) {
        e.kinematic = b->isKinematic;
        e.mass = b->mass;
        e.freeze = b->freezeRotation;
        auto compound = std::make_unique<btCompoundShape>();
        e.bodyProxy = Proxy{&e, {}, false, nullptr, nullptr, btTransform::getIdentity()};
        for (const BuiltCollider& c : e.colliders) {
            if (c.trigger) continue;
            e.childShapes.push_back(makeShape(*c.collider, e.scale));
            compound->addChildShape(shapeOffset(*c.collider, e.scale), e.childShapes.back().get());
            e.bodyProxy.colliders.push_back(c.collider);
        }
        bool solid = compound->getNumChildShapes() > 0;
        // A lone centred collider is the body's shape itself: Bullet meets plain shapes faster.
        bool lone = e.childShapes.size() == 1 && e.bodyProxy.colliders.front()->center == Vec3{};
        if (lone) {
            e.bodyShape = std::move(e.childShapes.front());
            e.childShapes.clear();
        } else if (solid) {
            e.bodyShape = std::move(compound);
        } else {  // a body without a solid collider still falls, but meets nothing
            e.bodyShape = std::make_unique<btSphereShape>(btScalar(0.01));
        }
        float mass = e.kinematic ? 0 : (positive(b->mass) ? b->mass : 1);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) e.bodyShape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.bodyShape.get(), inertia);
        info.m_startWorldTransform = at;
        e.rigid = std::make_unique<btRigidBody>(info);
        e.rigid->setFlags(e.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (e.kinematic)
            e.rigid->setCollisionFlags(e.rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bodies never sleep: a sleeping body would drop out of the trigger volumes it rests in.
        e.rigid->setActivationState(DISABLE_DEACTIVATION);
        if (e.freeze) e.rigid->setAngularFactor(0);
        if (!e.kinematic && finite(b->velocity)) e.rigid->setLinearVelocity(toBt(b->velocity));
        e.writtenVelocity = b->velocity;
        e.rigid->setUserPointer(&e.bodyProxy);
        world_->addRigidBody(e.rigid.get(), solid ? kMoving : 0, solid ? kStatic | kMoving : 0);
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
        world_->addCollisionObject(p->object.get(), e.carried ? kMoving : kStatic,
                                   e.carried ? kStatic | kMoving : kMoving);
        e.loose.push_back(std::move(p));
    }
}

void BulletWorld::tearDown(Entry& e) {
    if (e.rigid) world_->removeRigidBody(e.rigid.get());
    for (auto& p : e.loose) world_->removeCollisionObject(p->object.get());
    e.loose.clear();
    e.rigid.reset();
    e.bodyShape.reset();
    e.childShapes.clear();
    e.bodyProxy.colliders.clear();
}

bool BulletWorld::changed(const Entry& e) const {
    for (const BuiltCollider& c : e.colliders)
        if (!(BuiltCollider::of(*c.collider) == c)) return true;
    if (const PhysicsBody* b = e.body)
        if (b->isKinematic != e.kinematic || b->mass != e.mass || b->freezeRotation != e.freeze) return true;
    return !(e.object->node().lossyScale() == e.scale);
}

void BulletWorld::placeLoose(Entry& e, Vec3 position, Quat rotation) {
    btTransform at = pose(position, rotation);
    for (auto& p : e.loose) {
        p->object->setWorldTransform(at * p->offset);
        world_->updateSingleAabb(p->object.get());
    }
}

void BulletWorld::step(float dt, Vec3 gravity) {
    lastDt_ = dt;
    fresh_.clear();  // the loop below looks at every entry
    // Sizes, flags or scales edited since the last step: those entries are made again.
    std::vector<GameObject*> stale;
    for (Entry* e : order_)
        if (changed(*e)) stale.push_back(e->object);
    for (GameObject* o : stale) rebuild(*o);

    const btVector3 g = toBt(gravity);
    for (Entry* ep : order_) {
        Entry& e = *ep;
        Node& n = e.object->node();
        Vec3 p = n.position();
        Quat r = n.rotation();
        bool moved = !samePose(p, r, e.placedPosition, e.placedRotation);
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
            if (!(b.velocity == e.writtenVelocity) && finite(b.velocity)) e.rigid->setLinearVelocity(toBt(b.velocity));
            e.rigid->setGravity(b.useGravity ? g : btVector3(0, 0, 0));
            Vec3 f = b.takeForce();
            if (finite(f) && f.lengthSquared() > 0) e.rigid->applyCentralForce(toBt(f));
            for (const auto& imp : b.takeImpulses())  // the velocity took the impulse already; this is its spin
                e.rigid->applyTorqueImpulse(toBt(imp.point - p).cross(toBt(imp.impulse)));
            e.velocity = fromBt(e.rigid->getLinearVelocity());
        } else {
            e.velocity = moved && dt > 0 ? (p - e.placedPosition) / dt : Vec3{};
            if (moved) {
                if (e.rigid) e.rigid->setWorldTransform(pose(p, r));  // Bullet finds a kinematic body's velocity itself
                placeLoose(e, p, r);
                e.placedPosition = p;
                e.placedRotation = r;
            }
            if (e.body) {  // a kinematic body is not pushed
                e.body->takeForce();
                e.body->takeImpulses();
            }
        }
    }

    world_->stepSimulation(dt, 0);

    for (Entry* ep : order_) {
        Entry& e = *ep;
        if (!e.rigid || e.kinematic) continue;
        const btTransform& t = e.rigid->getWorldTransform();
        Node& n = e.object->node();
        n.setPosition(fromBt(t.getOrigin()));
        n.setRotation(fromBt(t.getRotation()));
        e.placedPosition = n.position();
        e.placedRotation = n.rotation();
        placeLoose(e, fromBt(t.getOrigin()), fromBt(t.getRotation()));
        e.body->velocity = fromBt(e.rigid->getLinearVelocity());
        e.writtenVelocity = e.body->velocity;
    }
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
        Vec3 rv = pa->entry->velocity - pb->entry->velocity;
        if (pa->trigger || pb->trigger) {
            if (pt.getDistance() <= 0) overlaps.push_back({ca, cb, rv});
        } else if (pt.getDistance() <= kTouch) {
            touches.push_back({ca, cb, rv});
        }
    }
}

}  // namespace eng
