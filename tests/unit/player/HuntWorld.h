#pragma once
// A dog whose mouth carries the hunting component, and animals built the way a level builds
// them: kind tag, box collider, animator, agent, behaviour, a collider on child 0 and the health
// bar under child 1. Contacts are delivered the way a physics step delivers them.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Image.h"
#include "player/AnimalAI.h"
#include "player/Attack.h"
#include "tests/unit/support/Fixture.h"

namespace puppy_test {

class HuntWorld : public EngineTest {
protected:
    HuntWorld() {
        engine.service<eng::Physics>().setContactMode(eng::ContactMode::Injected);
        dog = object("Dog");
        dogAnimator = add<eng::Animator>(dog);
        mouth = object("Mouth", dog);
        add<eng::PhysicsBody>(mouth)->isKinematic = true;
        add<eng::SphereCollider>(mouth)->isTrigger = true;
        attack = add<Attack>(mouth);
        for (int i = 0; i < 3; ++i) waypoints[i] = object("WP" + std::to_string(i));
    }

    // The field has no ground, so agents walk straight and the navigation says so once: the
    // log these tests read is what the hunt wrote.
    std::string logText() {
        std::string text = EngineTest::logText();
        if (auto at = text.find("navigation: scene \"\" has no walkable geometry"); at != std::string::npos)
            text.erase(at, text.find('\n', at) + 1 - at);
        return text;
    }

    eng::GameObject* animal(const std::string& tag, eng::GameObject* parent = nullptr) {
        eng::GameObject* a = object(tag, parent);
        a->setTag(tag);
        add<eng::BoxCollider>(a);
        add<eng::Animator>(a);
        // Standing still: the sinking and the bar are what these tests watch.
        add<eng::NavAgent>(a)->speed = 0;
        auto* ai = add<AnimalAI>(a);
        for (auto* w : waypoints) ai->AnimalWayPoint.push_back(&w->node());
        add<eng::BoxCollider>(object("Body", a));
        eng::GameObject* bar = object("Bar", object("Canvas", a));
        bar->setActive(false);
        add<eng::Image>(bar);
        return a;
    }
    static eng::Image& bar(eng::GameObject* animal) {
        return *animal->node().child(1)->child(0)->gameObject().getComponent<eng::Image>();
    }

    void touch(eng::GameObject* a) {
        ASSERT_TRUE(engine.service<eng::Physics>().deliverTrigger(*mouth, *a, eng::ContactPhase::Enter));
    }
    void bite() { ASSERT_TRUE(eng::callOperation(*attack, "OnAttack", nullptr)); }
    bool flag(const char* name) { return read(*attack, name).get<bool>(); }
    int points() { return engine.store().getInt("Points", 0); }

    eng::GameObject* dog = nullptr;
    eng::Animator* dogAnimator = nullptr;
    eng::GameObject* mouth = nullptr;
    Attack* attack = nullptr;
    eng::GameObject* waypoints[3] = {};
};

}  // namespace puppy_test
