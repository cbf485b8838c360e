// One physics step of a crowded scene, with contact events computed and switched off, beside
// Bullet stepping the same bodies on its own (timed in turns with it); the cost of the enter/stay/exit bookkeeping alone;
// and unloading a flat scene of bodies, beside unloading the same objects without physics.
// Every tenth collider is a static trigger volume; the others are bodies circling through the
// volumes around them.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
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
    [[gnu::noinline]] void steer() {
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

// The baseline for BM_PhysicsStep: Bullet alone with the crowd as the wrapper builds it (same
// shapes, flags, broadphase groups and sleeping), steered the same way: bodies never sleep,
// since a sleeping body would drop out of the trigger volumes it rests in. With contacts, it also
// reads every manifold for its nearest point, as finding the pairs needs at the least, and counts
// the trigger pairs. Stepped as often as the wrapper, it simulates the same state: the counts
// match step for step (bulletPairs beside touchingTriggerPairs).
struct BulletCrowd {
    static constexpr int kStatic = 1 << 6, kMoving = 1 << 7;

    explicit BulletCrowd(int colliders) {
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, 0, 0));
        int side = int(std::ceil(std::sqrt(double(colliders))));
        for (int i = 0; i < colliders; ++i) {
            btVector3 home(float(i % side) * kSpacing, 0, float(i / side) * kSpacing);
            btTransform at(btQuaternion::getIdentity(), home);
            if (i % 10 == 0) {
                auto& box = boxes.emplace_back(std::make_unique<btBoxShape>(btVector3(1, 1, 1)));
                auto& o = triggers.emplace_back(std::make_unique<btCollisionObject>());
                o->setCollisionShape(box.get());
                o->setWorldTransform(at);
                o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                     btCollisionObject::CF_STATIC_OBJECT);
                o->setActivationState(ISLAND_SLEEPING);
                world.addCollisionObject(o.get(), kStatic, kMoving);
                continue;
            }
            auto& sphere = spheres.emplace_back(std::make_unique<btSphereShape>(0.4f));
            btVector3 inertia;
            sphere->calculateLocalInertia(1, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, sphere.get(), inertia);
            info.m_startWorldTransform = at;
            auto& b = bodies.emplace_back(std::make_unique<btRigidBody>(info));
            b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b->setActivationState(DISABLE_DEACTIVATION);
            b->setAngularFactor(0);
            world.addRigidBody(b.get(), kMoving, kStatic | kMoving);
            movers.push_back({b.get(), home, float(i % 7)});
        }
    }
    ~BulletCrowd() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : triggers) world.removeCollisionObject(o.get());
    }

    [[gnu::noinline]] void steer() {
        time += kDt;
        for (Mover& m : movers) {
            float a = time * 2 + m.phase;
            btVector3 target = m.home + btVector3(std::cos(a), 0, std::sin(a)) * (kSpacing * 2 / 3);
            m.body->setLinearVelocity((target - m.body->getWorldTransform().getOrigin()) / kDt);
        }
    }
    [[gnu::noinline]] void step(bool contacts) {
        world.stepSimulation(kDt, 0);
        if (!contacts) return;
        touching = 0;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            bool trigger = m->getBody0()->hasContactResponse() != m->getBody1()->hasContactResponse();
            btScalar nearest = BT_LARGE_FLOAT;
            for (int j = 0; j < m->getNumContacts(); ++j)
                nearest = std::min(nearest, m->getContactPoint(j).getDistance());
            touching += trigger && nearest <= 0;
        }
    }

    struct Mover {
        btRigidBody* body;
        btVector3 home;
        float phase;
    };
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // A shape each, as each collider has its own size.
    std::vector<std::unique_ptr<btSphereShape>> spheres;
    std::vector<std::unique_ptr<btBoxShape>> boxes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> triggers;
    std::vector<Mover> movers;
    float time = 0;
    int touching = 0;
};

void warmUp(BulletCrowd& crowd, bool contacts) {
    for (int i = 0; i < 20; ++i) {
        crowd.steer();
        crowd.step(contacts);
    }
}

void crowdsWithAndWithoutContacts(benchmark::internal::Benchmark* b) {
    b->ArgNames({"colliders", "contacts"})->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);
}

// A whole step: simulation, then contacts when computed. ofBullet is its time over Bullet
// alone stepping the same crowd, the two timed in turns, a few steps each, so that both see the
// same load on the machine; both then stand at the same step, and their trigger pair counts
// (touchingTriggerPairs, bulletPairs) must be equal.
void BM_PhysicsStep(benchmark::State& state) {
    const int n = int(state.range(0));
    const bool computed = state.range(1) != 0;
    auto make = [&] {
        auto crowd = std::make_unique<Crowd>(n);
        crowd->physics().setContactMode(computed ? eng::ContactMode::Computed : eng::ContactMode::Injected);
        warmUp(*crowd);
        return crowd;
    };
    auto crowd = make();
    for (auto _ : state) {
        crowd->steer();
        crowd->physics().physicsStep(kDt);
    }

    crowd = make();
    BulletCrowd bullet(n);
    warmUp(bullet, computed);
    double mine = 0, theirs = 0;
    int differ = 0;
    for (int round = 0; round < 40; ++round) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 5; ++i) {
            crowd->steer();
            crowd->physics().physicsStep(kDt);
        }
        auto middle = std::chrono::steady_clock::now();
        for (int i = 0; i < 5; ++i) {
            bullet.steer();
            bullet.step(computed);
        }
        auto end = std::chrono::steady_clock::now();
        mine += std::chrono::duration<double>(middle - start).count();
        theirs += std::chrono::duration<double>(end - middle).count();
        differ += computed && crowd->physics().touchingTriggerPairs() != size_t(bullet.touching);
    }
    if (differ) state.SkipWithError("the wrapper's trigger pairs differ from Bullet's");
    state.counters["ofBullet"] = mine / theirs;
    state.counters["touchingTriggerPairs"] = double(crowd->physics().touchingTriggerPairs());
    state.counters["bulletPairs"] = double(bullet.touching);
}
BENCHMARK(BM_PhysicsStep)->Apply(crowdsWithAndWithoutContacts);

void BM_BulletStep(benchmark::State& state) {
    BulletCrowd crowd(int(state.range(0)));
    bool contacts = state.range(1) != 0;
    warmUp(crowd, contacts);
    for (auto _ : state) {
        crowd.steer();
        crowd.step(contacts);
    }
    state.counters["touchingTriggerPairs"] = double(crowd.touching);
}
BENCHMARK(BM_BulletStep)->Apply(crowdsWithAndWithoutContacts);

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
    // Each iteration simulates a step untimed: a fifth of the usual timed total keeps the whole
    // run well under a minute.
    ->MinTime(0.1)
    ->Unit(benchmark::kMicrosecond);

// Replacing a scene of `bodies` objects with nothing, the objects all roots (flat) or all under
// one root. Without physics the objects carry only the contact counter: the engine's own share.
void BM_SceneUnload(benchmark::State& state) {
    const int n = int(state.range(0));
    const bool withPhysics = state.range(1) != 0;
    const bool flat = state.range(2) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<eng::Engine>();
        engine->log().setEcho(false);
        engine->service<eng::Physics>();
        std::vector<eng::GameObject*> roots;
        if (!flat) roots.push_back(engine->createDetached("Level"));
        for (int i = 0; i < n; ++i) {
            eng::GameObject* o = engine->createDetached("Thing", flat ? nullptr : roots.front());
            o->node().setPosition({float(i % 100) * kSpacing, 0, float(i / 100) * kSpacing});
            if (withPhysics) {
                o->addComponent<eng::SphereCollider>()->radius = 0.4f;
                o->addComponent<eng::PhysicsBody>()->useGravity = false;
            }
            o->addComponent<ContactCounter>();
            if (flat) roots.push_back(o);
        }
        engine->replaceScene(roots, {});
        engine->runFrame(kDt);
        state.ResumeTiming();
        engine->replaceScene({}, {});
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneUnload)
    ->ArgNames({"bodies", "physics", "flat"})
    ->ArgsProduct({{1000, 5000, 10000, 20000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
