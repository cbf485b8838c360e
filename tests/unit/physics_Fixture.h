#pragma once
// A small world for physics tests: an engine with a quiet log, and a probe component that
// writes every contact it hears into one trace ("Dog enter Zone/SphereCollider").
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"

namespace physics_test {

inline std::vector<std::string>& trace() {
    static std::vector<std::string> lines;
    return lines;
}

// Its table is written in physics_contacts_test.cpp.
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

class PhysicsWorld : public ::testing::Test {
protected:
    PhysicsWorld() {
        trace().clear();
        engine.log().setEcho(false);
        physics().setContactMode(eng::ContactMode::Injected);
    }
    ~PhysicsWorld() override { trace().clear(); }

    eng::Physics& physics() { return engine.service<eng::Physics>(); }

    eng::GameObject* object(const std::string& name, eng::GameObject* parent = nullptr) {
        return engine.createObject(name, parent);
    }
    template <class T>
    T* add(eng::GameObject* o) {
        return o->addComponent<T>();
    }
    // Sets a field through its table, as a scene file would.
    static void set(eng::Component& c, const std::string& field, const eng::json& value) {
        c.type().field(field)->set(c, value, eng::sceneResolver());
    }

    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }

    eng::Engine engine;
};

}  // namespace physics_test
