#pragma once
// A small world for physics tests: contacts are injected, and a probe component writes every
// contact it hears into the shared trace ("Dog enter Zone/SphereCollider").
#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "tests/unit/support/Fixture.h"

namespace puppy_test {

// Its table is written in physics/contacts_test.cpp.
class ContactProbe : public eng::Component {
    ENG_COMPONENT(ContactProbe)
    bool fail = false;  // every step throws, as a step with a missing reference would

    void onTriggerEnter(eng::Collider& other) { note("enter", other.gameObject().name() + "/" + other.type().name); }
    void onTriggerStay(eng::Collider& other) { note("stay", other.gameObject().name() + "/" + other.type().name); }
    void onTriggerExit(eng::Collider& other) { note("exit", other.gameObject().name() + "/" + other.type().name); }
    void onCollisionEnter(const eng::Collision& c) {
        note("collide", c.gameObject->name() + "/" + c.collider->type().name + " " +
                            std::to_string(int(c.relativeVelocity.length())));
    }
    void onOverlap2D(eng::Collider2D& other) { note("overlap", other.gameObject().name()); }
    void onOverlap2DExit(eng::Collider2D& other) { note("overlapExit", other.gameObject().name()); }

private:
    void note(const std::string& what, const std::string& other) {
        if (fail) eng::throwMissing("Target");
        trace().push_back(gameObject().name() + " " + what + " " + other);
    }
};

class PhysicsWorld : public EngineTest {
protected:
    PhysicsWorld() { physics().setContactMode(eng::ContactMode::Injected); }

    eng::Physics& physics() { return engine.service<eng::Physics>(); }
};

}  // namespace puppy_test
