// One physics step of a crowded scene, with contact events computed and switched off, and the
// cost of the enter/stay/exit bookkeeping alone. Every tenth collider is a static trigger
// volume; the others are bodies circling through the volumes around them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"

namespace {

// A receiver on every body, so delivery reaches a component as in the game.
class ContactCounter : public eng::Component {
    ENG_COMPONENT(ContactCounter)
    int events = 0;
    void onTriggerEnter(eng::Collider&) { ++events; }
    void onTriggerStay(eng::Collider&) { ++events; }
    void onTriggerExit(eng::Collider&) { ++events; }
};
ENG_DESCRIBE(ContactCounter, t) { t.field("events", &ContactCounter::events); }

constexpr float kDt = 0.02f;
constexpr float kSpacing = 3;

struct Crowd {
    explicit Crowd(int colliders, float triggerSize = 2) {
        engine.log().setEcho(false);
        int side = int(std::ceil(std::sqrt(double(colliders))));
        for (int i = 0; i < colliders; ++i) {
            eng::Vec3 home{float(i % side) * kSpacing, 0, float(i / side) * kSpacing};
            eng::GameObject* o = engine.createObject("Thing");
            o->node().setPosition(home);
            if (i % 10 == 0) {
                auto* box = o->addComponent<eng::BoxCollider>();
                box->size = {triggerSize, triggerSize, triggerSize};
                box->isTrigger = true;
                continue;
            }
            o->addComponent<eng::SphereCollider>()->radius = 0.4f;
            auto* b = o->addComponent<eng::PhysicsBody>();
            b->useGravity = false;
            b->freezeRotation = true;
            o->addComponent<ContactCounter>();
            movers.push_back({b, home, float(i % 7)});
        }
        physics().simulate(kDt);  // takes up the sizes set after adding
    }

    eng::Physics& physics() { return engine.service<eng::Physics>(); }

    // Each body steers along a circle about its home, reaching into its neighbours' volumes.
    void steer() {
        time += kDt;
        for (Mover& m : movers) {
            float a = time * 2 + m.phase;
            eng::Vec3 target = m.home + eng::Vec3{std::cos(a), 0, std::sin(a)} * (kSpacing * 2 / 3);
            m.body->velocity = (target - m.body->node().position()) / kDt;
        }
    }

    struct Mover {
        eng::PhysicsBody* body;
        eng::Vec3 home;
        float phase;
    };
    eng::Engine engine;
    std::vector<Mover> movers;
    float time = 0;
};

void warmUp(Crowd& crowd) {
    for (int i = 0; i < 20; ++i) {
        crowd.steer();
        crowd.physics().physicsStep(kDt);
    }
}

// A whole step: simulation, then contacts when computed.
void BM_PhysicsStep(benchmark::State& state) {
    Crowd crowd(int(state.range(0)));
    bool computed = state.range(1) != 0;
    crowd.physics().setContactMode(computed ? eng::ContactMode::Computed : eng::ContactMode::Injected);
    warmUp(crowd);
    for (auto _ : state) {
        crowd.steer();
        crowd.physics().physicsStep(kDt);
    }
    state.counters["touchingTriggerPairs"] = double(crowd.physics().touchingTriggerPairs());
}
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"colliders", "contacts"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

// The contact part of a step alone: pairs found, compared with the last step's, delivered.
// The trigger size sets how many pairs overlap.
void BM_ContactBookkeeping(benchmark::State& state) {
    Crowd crowd(int(state.range(0)), float(state.range(1)) / 2);
    crowd.physics().setContactMode(eng::ContactMode::Computed);
    warmUp(crowd);
    for (auto _ : state) {
        state.PauseTiming();
        crowd.steer();
        crowd.physics().simulate(kDt);
        state.ResumeTiming();
        crowd.physics().deliverComputedContacts();
    }
    state.counters["touchingTriggerPairs"] = double(crowd.physics().touchingTriggerPairs());
}
BENCHMARK(BM_ContactBookkeeping)
    ->ArgNames({"colliders", "triggerSizeX2"})
    ->Args({1000, 4})
    ->Args({10000, 1})
    ->Args({10000, 4})
    ->Args({10000, 8})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
