#pragma once
// A small world for the character kit: flat ground whose top is at y = 0, and characters built
// the way the game's dogs are (capsule with its feet at the node, animator, kit input and motor).
#include <string>

#include "platform/anim/Animator.h"
#include "platform/kits/thirdperson/ThirdPersonInput.h"
#include "platform/kits/thirdperson/ThirdPersonMotor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "tests/unit/support/Fixture.h"

namespace puppy_test {

struct Character {
    eng::GameObject* object;
    eng::ThirdPersonInput* input;
    eng::ThirdPersonMotor* motor;
    eng::PhysicsBody* body;  // null for a character moved through its node
    eng::Animator* animator;
};

class KitWorld : public EngineTest {
protected:
    // A slab 40 x 1 x 40 whose top face passes through `top`, tilted by `tilt` degrees about x.
    eng::GameObject* ground(eng::Vec3 top = {}, float tilt = 0, std::string name = "Ground") {
        auto* o = engine.createDetached(std::move(name));
        o->node().setRotation(eng::Quat::euler(tilt, 0, 0));
        o->node().setPosition(top - o->node().up() * 0.5f);
        o->addComponent<eng::BoxCollider>()->size = {40, 1, 40};
        engine.attach(*o);
        return o;
    }

    Character character(bool withBody, eng::Vec3 at = {}, std::string name = "Dog") {
        // Built detached and attached whole, as a scene load does, so the physics world takes
        // the configured shapes from the start.
        auto* o = engine.createDetached(std::move(name));
        o->node().setPosition(at);
        auto* capsule = o->addComponent<eng::CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.0f;
        capsule->center = {0, 0.5f, 0};
        eng::PhysicsBody* body = withBody ? o->addComponent<eng::PhysicsBody>() : nullptr;
        auto* animator = o->addComponent<eng::Animator>();
        auto* motor = o->addComponent<eng::ThirdPersonMotor>();
        auto* input = o->addComponent<eng::ThirdPersonInput>();
        engine.attach(*o);
        return {o, input, motor, body, animator};
    }

    void seconds(double s) { frames(int(s / kFrame + 0.5)); }
    void stick(float h, float v) {
        engine.input().setStickAxis("Horizontal", h);
        engine.input().setStickAxis("Vertical", v);
    }
    // The character's feet, as its motor finds them.
    static float feetY(const Character& c) { return c.object->node().position().y; }
};

}  // namespace puppy_test
