#pragma once
// The physics service: world gravity, the contact mode, and contact delivery. Contacts go to
// every component of both objects that has the matching step, enabled or not, while its object
// is active in hierarchy; each call goes through the fault boundary.
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Overlaps2D.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/TouchingPairs.h"
#include "platform/physics/bullet/BulletWorld.h"

namespace eng {

class CharacterMover;
class PhysicsBody;

// Computed: contacts come from the colliders' shapes each physics step. Injected: only the
// contacts delivered by hand (scenarios, tests) happen.
enum class ContactMode { Computed, Injected };
enum class ContactPhase { Enter, Stay, Exit };

class Physics : public EngineSystem {
public:
    using ContactMode = eng::ContactMode;
    using ContactPhase = eng::ContactPhase;

    explicit Physics(Engine& engine);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g) { gravity_ = g; }
    ContactMode contactMode() const { return mode_; }
    void setContactMode(ContactMode mode) { mode_ = mode; }

    // A contact between the two objects, exactly as a physics step delivers it. Nothing is
    // delivered (false) when either object is not active in hierarchy, either has no enabled
    // collider of the kind asked for, or neither collider belongs to a physics body or a
    // character mover (on its own object or up its parents);
    // a trigger contact also needs a trigger on one side. Each side's collider is its first
    // enabled collider (of the given type, when one is given), except that when neither of those
    // is a trigger, the first enabled trigger of a, else of b, stands in for it.
    bool deliverTrigger(GameObject& a, GameObject& b, ContactPhase phase, const TypeInfo* colliderTypeA = nullptr,
                        const TypeInfo* colliderTypeB = nullptr);
    // Solid colliders (not triggers); both objects get the same relative velocity.
    bool deliverCollision(GameObject& a, GameObject& b, Vec3 relativeVelocity);
    // A 2D overlap step (exit false) or its end; no body is needed on overlays.
    bool deliverOverlap2D(GameObject& a, GameObject& b, bool exit);

    // Trigger pairs touching now, from their enter until their exit.
    size_t touchingTriggerPairs() const { return triggers_.size(); }

    // The first collider along the ray within `maxDistance`, on a layer of `layerMask`.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = true) const;

    // One physics step is the simulation, then (when computed) the contacts it found: trigger
    // enter, stay and exit by comparing this step's overlapping pairs with the last step's, and
    // collision enter for solid pairs that were not touching in the last step; then the same
    // diff for the 2D overlaps of the UI overlays, which deliver stay and exit.
    void physicsStep(float dt) override;
    void simulate(float dt);
    void deliverComputedContacts();

    const BulletWorld& simulation() const { return *world_; }

    // ---- used by the physics components
    void colliderActivated(Collider& c);
    void colliderDeactivated(Collider& c);
    void collider2DActivated(Collider2D& c) { shapes2D_.add(c); }
    void collider2DDeactivated(Collider2D& c) { shapes2D_.remove(c); }
    void bodyActivated(PhysicsBody& b);
    void bodyDeactivated(PhysicsBody& b);
    void moverChanged(CharacterMover& m);
    void moveCharacter(CharacterMover& mover, Vec3 displacement);

    // ---- EngineSystem
    void objectLeftHierarchy(GameObject& o) override;
    void componentDisabled(Component& c) override;
    void componentDestroyed(Component& c) override;
    void sceneUnloading() override;

private:
    // `leaving`: the contact ends because one side left, so a hidden side hears of it too.
    void sendTrigger(ContactPhase phase, Collider& a, Collider& b, bool leaving);
    void sendOverlap2D(bool exit, Collider2D& a, Collider2D& b, bool leaving);
    void deliverComputedOverlaps2D();
    void endContactsOf(Component& c);
    void refresh(GameObject& o);
    void refreshCarrier(GameObject& o);

    Engine& engine_;
    Vec3 gravity_{0, -9.81f, 0};
    ContactMode mode_ = ContactMode::Computed;
    TouchingPairs<Collider> triggers_;
    TouchingPairs<Collider2D> overlaps_;
    TouchingPairs<Collider> touches_;  // solid pairs touching in the last step: no second enter
    uint64_t stamp_ = 0;               // physics steps that computed contacts
    std::unique_ptr<BulletWorld> world_;
    // A step's scratch, kept so that steps do not allocate.
    struct Event {
        ContactPhase phase;
        Collider* a;
        Collider* b;
    };
    std::vector<RawContact> found_, foundTouches_, hits_;
    std::vector<Event> events_;
    std::vector<TouchingPairs<Collider>::Pair> ended_;
    Overlaps2D shapes2D_;
    std::vector<Overlaps2D::Pair> found2D_;
    std::vector<TouchingPairs<Collider2D>::Pair> ended2D_;
};

}  // namespace eng
