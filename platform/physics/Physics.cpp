#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsBody.h"

namespace eng {

namespace {

bool takesPart(const GameObject& o) { return !o.destroyed() && !o.detached() && o.activeInHierarchy(); }

// A collider belongs to the nearest body or mover on its object or up its parents.
bool belongsToBodyOrMover(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->getComponent<PhysicsBody>() != nullptr || p->getComponent<CharacterMover>() != nullptr) return true;
    return false;
}

bool stillOn(const Component& c) { return !c.destroyed() && c.enabled() && takesPart(c.gameObject()); }

template <class C, class Pred>
C* firstCollider(const GameObject& o, const TypeInfo* type, Pred pred) {
    for (const auto& p : o.components()) {
        auto* c = dynamic_cast<C*>(p.get());
        if (!c || c->destroyed() || !c->enabled()) continue;
        if (type && &c->type() != type && !(type->isInstance && type->isInstance(*c))) continue;
        if (pred(*c)) return c;
    }
    return nullptr;
}

// Calls the step `hook` of every component of `o` that has it. Indexes, not iterators: a step
// may add components. Outside `leaving`, an object hidden by one of its steps hears no more.
template <class Hook, class Arg>
void deliver(GameObject& o, Hook hook, Arg& arg, std::string_view step, bool leaving) {
    const size_t n = o.components().size();
    for (size_t i = 0; i < n && i < o.components().size(); ++i) {
        if (!leaving && !takesPart(o)) return;
        Component* c = o.components()[i].get();
        if (c->destroyed()) continue;
        const ContactHooks* hooks = contactHooks(c->type());
        if (!hooks) continue;
        if (auto fn = hooks->*hook) guarded(c, step, [&] { fn(*c, arg); });
    }
}

}  // namespace

Physics::Physics(Engine& engine) : engine_(engine), world_(std::make_unique<BulletWorld>()) { engine_.addSystem(this); }
Physics::~Physics() { engine_.removeSystem(this); }

// ---------------------------------------------------------------- the simulation

void Physics::colliderActivated(Collider& c) { refresh(c.gameObject()); }
void Physics::colliderDeactivated(Collider& c) { refresh(c.gameObject()); }
// A body or mover coming or going also changes where the colliders below it belong.
void Physics::bodyActivated(PhysicsBody& b) { refreshCarrier(b.gameObject()); }
void Physics::bodyDeactivated(PhysicsBody& b) { refreshCarrier(b.gameObject()); }
void Physics::moverChanged(CharacterMover& m) { refreshCarrier(m.gameObject()); }
void Physics::refresh(GameObject& o) { world_->refresh(o); }
void Physics::refreshCarrier(GameObject& o) {
    world_->refresh(o);
    world_->refreshBelow(o);
}

void Physics::physicsStep(float dt) {
    simulate(dt);
    if (mode_ == ContactMode::Computed) deliverComputedContacts();
}

void Physics::simulate(float dt) { world_->step(dt, gravity_); }

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                           bool hitTriggers) const {
    return world_->raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

void Physics::moveCharacter(CharacterMover& mover, Vec3 displacement) {
    Node& n = mover.node();
    bool grounded = false;
    n.setPosition(world_->sweepCapsule(mover, n.position(), displacement, grounded));
    mover.grounded_ = grounded;
}

void Physics::deliverComputedContacts() {
    ++stamp_;
    found_.clear();
    foundTouches_.clear();
    world_->contacts(found_, foundTouches_);
    // Pairs in key order, each from its older collider, so that delivery does not hang on the
    // simulation's inner order.
    for (auto* list : {&found_, &foundTouches_})
        for (RawContact& c : *list)
            if (c.a->handle().index > c.b->handle().index) {
                std::swap(c.a, c.b);
                c.relativeVelocity = -c.relativeVelocity;
            }
    auto byKey = [](const RawContact& x, const RawContact& y) {
        return TouchingPairs<Collider>::key(*x.a, *x.b) < TouchingPairs<Collider>::key(*y.a, *y.b);
    };
    std::sort(found_.begin(), found_.end(), byKey);
    std::sort(foundTouches_.begin(), foundTouches_.end(), byKey);

    events_.clear();
    for (const RawContact& c : found_)
        events_.push_back({triggers_.add(*c.a, *c.b, stamp_) ? ContactPhase::Enter : ContactPhase::Stay, c.a, c.b});
    hits_.clear();
    for (const RawContact& c : foundTouches_)
        if (touches_.add(*c.a, *c.b, stamp_)) hits_.push_back(c);
    touches_.removeStale(stamp_, ended_);

    // Exits first: something that passes from one volume into the next leaves before it enters.
    triggers_.removeStale(stamp_, ended_);
    for (const auto& p : ended_) sendTrigger(ContactPhase::Exit, *p.a, *p.b, false);
    for (const Event& e : events_) {
        // An earlier step of this delivery may have ended the contact (and sent its exit).
        if (!triggers_.contains(*e.a, *e.b) || !stillOn(*e.a) || !stillOn(*e.b)) continue;
        sendTrigger(e.phase, *e.a, *e.b, false);
    }
    for (const RawContact& c : hits_) {
        if (!stillOn(*c.a) || !stillOn(*c.b)) continue;
        Collision toA{c.b, &c.b->gameObject(), c.relativeVelocity};
        deliver(c.a->gameObject(), &ContactHooks::onCollisionEnter, toA, "collision enter", false);
        if (!stillOn(*c.a) || !stillOn(*c.b)) continue;
        Collision toB{c.a, &c.a->gameObject(), c.relativeVelocity};
        deliver(c.b->gameObject(), &ContactHooks::onCollisionEnter, toB, "collision enter", false);
    }
    deliverComputedOverlaps2D();
}

// The same diff as the trigger pairs', stamped by the same step; a pair that starts to
// overlap hears its first stay at once, as 2D overlaps have no enter.
void Physics::deliverComputedOverlaps2D() {
    if (shapes2D_.size() < 2 && overlaps_.size() == 0) return;
    shapes2D_.find(found2D_);
    for (const auto& [a, b] : found2D_) overlaps_.add(*a, *b, stamp_);
    overlaps_.removeStale(stamp_, ended2D_);
    for (const auto& p : ended2D_) sendOverlap2D(true, *p.a, *p.b, false);
    for (const auto& [a, b] : found2D_) {
        // An earlier delivery of this step may have ended the overlap (and sent its exit).
        if (!overlaps_.contains(*a, *b) || !stillOn(*a) || !stillOn(*b)) continue;
        sendOverlap2D(false, *a, *b, false);
    }
}

// ---------------------------------------------------------------- delivery

bool Physics::deliverTrigger(GameObject& a, GameObject& b, ContactPhase phase, const TypeInfo* colliderTypeA,
                             const TypeInfo* colliderTypeB) {
    if (&a == &b || !takesPart(a) || !takesPart(b)) return false;
    if (!belongsToBodyOrMover(a) && !belongsToBodyOrMover(b)) return false;
    auto any = [](const Collider&) { return true; };
    auto trigger = [](const Collider& c) { return c.isTrigger; };
    Collider* ca = firstCollider<Collider>(a, colliderTypeA, any);
    Collider* cb = firstCollider<Collider>(b, colliderTypeB, any);
    if (!ca || !cb) return false;
    if (!ca->isTrigger && !cb->isTrigger) {
        if (Collider* t = firstCollider<Collider>(a, colliderTypeA, trigger))
            ca = t;
        else if (Collider* u = firstCollider<Collider>(b, colliderTypeB, trigger))
            cb = u;
        else
            return false;
    }
    if (phase == ContactPhase::Enter)
        triggers_.add(*ca, *cb);
    else if (phase == ContactPhase::Exit)
        triggers_.remove(*ca, *cb);
    sendTrigger(phase, *ca, *cb, false);
    return true;
}

bool Physics::deliverCollision(GameObject& a, GameObject& b, Vec3 relativeVelocity) {
    if (&a == &b || !takesPart(a) || !takesPart(b)) return false;
    if (!belongsToBodyOrMover(a) && !belongsToBodyOrMover(b)) return false;
    auto solid = [](const Collider& c) { return !c.isTrigger; };
    Collider* ca = firstCollider<Collider>(a, nullptr, solid);
    Collider* cb = firstCollider<Collider>(b, nullptr, solid);
    if (!ca || !cb) return false;
    Collision toA{cb, &b, relativeVelocity};
    deliver(a, &ContactHooks::onCollisionEnter, toA, "collision enter", false);
    if (!stillOn(*ca) || !stillOn(*cb)) return true;
    Collision toB{ca, &a, relativeVelocity};
    deliver(b, &ContactHooks::onCollisionEnter, toB, "collision enter", false);
    return true;
}

bool Physics::deliverOverlap2D(GameObject& a, GameObject& b, bool exit) {
    if (&a == &b || !takesPart(a) || !takesPart(b)) return false;
    auto any = [](const Collider2D&) { return true; };
    Collider2D* ca = firstCollider<Collider2D>(a, nullptr, any);
    Collider2D* cb = firstCollider<Collider2D>(b, nullptr, any);
    if (!ca || !cb) return false;
    if (exit)
        overlaps_.remove(*ca, *cb);
    else
        overlaps_.add(*ca, *cb);
    sendOverlap2D(exit, *ca, *cb, false);
    return true;
}

void Physics::sendTrigger(ContactPhase phase, Collider& a, Collider& b, bool leaving) {
    auto hook = phase == ContactPhase::Enter  ? &ContactHooks::onTriggerEnter
                : phase == ContactPhase::Stay ? &ContactHooks::onTriggerStay
                                              : &ContactHooks::onTriggerExit;
    std::string_view step = phase == ContactPhase::Enter  ? "trigger enter"
                            : phase == ContactPhase::Stay ? "trigger stay"
                                                          : "trigger exit";
    deliver(a.gameObject(), hook, b, step, leaving);
    // The first side's steps may have ended the contact (and so delivered its exit already).
    if (phase != ContactPhase::Exit && (!stillOn(a) || !stillOn(b))) return;
    deliver(b.gameObject(), hook, a, step, leaving);
}

void Physics::sendOverlap2D(bool exit, Collider2D& a, Collider2D& b, bool leaving) {
    auto hook = exit ? &ContactHooks::onOverlap2DExit : &ContactHooks::onOverlap2D;
    std::string_view step = exit ? "2D overlap exit" : "2D overlap";
    deliver(a.gameObject(), hook, b, step, leaving);
    if (!exit && (!stillOn(a) || !stillOn(b))) return;
    deliver(b.gameObject(), hook, a, step, leaving);
}

void Physics::endContactsOf(Component& c) {
    if (triggers_.size() == 0 && touches_.size() == 0 && overlaps_.size() == 0) return;  // as while a scene goes
    if (auto* col = dynamic_cast<Collider*>(&c)) {
        if (touches_.touches(*col)) touches_.removeAllWith(*col);
        if (triggers_.touches(*col))
            for (auto& p : triggers_.removeAllWith(*col)) sendTrigger(ContactPhase::Exit, *p.a, *p.b, true);
    }
    if (auto* col = dynamic_cast<Collider2D*>(&c); col && overlaps_.touches(*col))
        for (auto& p : overlaps_.removeAllWith(*col)) sendOverlap2D(true, *p.a, *p.b, true);
}

void Physics::objectLeftHierarchy(GameObject& o) {
    for (size_t i = 0; i < o.components().size(); ++i) endContactsOf(*o.components()[i]);
}
void Physics::componentDisabled(Component& c) { endContactsOf(c); }
void Physics::componentDestroyed(Component& c) {
    endContactsOf(c);
    // The simulation must let go of an object before it is freed.
    if (c.gameObject().destroyed()) world_->drop(c.gameObject());
}

// A scene going away ends its contacts without a word, and its simulation all at once: its
// objects are all being destroyed.
void Physics::sceneUnloading() {
    triggers_.clear();
    overlaps_.clear();
    touches_.clear();
    world_->clear();
}

}  // namespace eng
