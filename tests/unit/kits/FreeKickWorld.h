#pragma once
// A small free-kick pitch: flat ground whose top is at y = 0, the goal detector at the middle of
// the goal line facing the pitch (+z), a ball on a kinematic body and its shooter, and, when a
// test asks, the goalkeeper on his line, the level table, the wall and slow motion.
#include <string>

#include "platform/kits/freekick/DefensiveWall.h"
#include "platform/kits/freekick/FlyingGoalkeeper.h"
#include "platform/kits/freekick/GoalDetector.h"
#include "platform/kits/freekick/Goalkeeper.h"
#include "platform/kits/freekick/GoalkeeperLevels.h"
#include "platform/kits/freekick/KickCamera.h"
#include "platform/kits/freekick/KickShooter.h"
#include "platform/kits/freekick/SlowMotion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/unit/support/Fixture.h"

namespace puppy_test {

class FreeKickWorld : public EngineTest {
protected:
    static constexpr float kBallRadius = 0.11f;

    // Built detached and attached whole, as a scene load does.
    eng::GameObject* solid(const std::string& name, eng::Vec3 at, eng::Vec3 size) {
        auto* o = engine.createDetached(name);
        o->node().setPosition(at);
        o->addComponent<eng::BoxCollider>()->size = size;
        engine.attach(*o);
        return o;
    }
    void pitch() { solid("Pitch", {0, -0.5f, 20}, {80, 1, 80}); }

    GoalDetector* goal() {
        auto* o = engine.createDetached("Goal");
        auto* g = o->addComponent<GoalDetector>();
        engine.attach(*o);
        return g;
    }

    KickShooter* shooter(eng::Vec3 ballAt = {0, kBallRadius, 20}) {
        auto* b = engine.createDetached("Ball");
        b->node().setPosition(ballAt);
        b->addComponent<eng::PhysicsBody>()->isKinematic = true;
        b->addComponent<eng::SphereCollider>()->radius = kBallRadius;
        engine.attach(*b);
        auto* o = engine.createDetached("Shooter");
        auto* s = o->addComponent<KickShooter>();
        s->ball = b;
        engine.attach(*o);
        return s;
    }

    struct Keeper {
        eng::GameObject* object;
        Goalkeeper* brain;
        FlyingGoalkeeper* flyer;
    };
    // On his line, half a metre out, facing the pitch.
    Keeper keeper(eng::Vec3 at = {0, 0, 0.5f}) {
        auto* o = engine.createDetached("Keeper");
        o->node().setPosition(at);
        auto* body = o->addComponent<eng::PhysicsBody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* box = o->addComponent<eng::BoxCollider>();
        box->size = {0.6f, 1.9f, 0.6f};
        box->center = {0, 0.95f, 0};
        auto* flyer = o->addComponent<FlyingGoalkeeper>();
        auto* brain = o->addComponent<Goalkeeper>();
        engine.attach(*o);
        return {o, brain, flyer};
    }

    GoalkeeperLevels* levels(int level) {
        auto* o = engine.createObject("Levels");
        auto* l = o->addComponent<GoalkeeperLevels>();
        l->SetLevel(level);
        return l;
    }

    DefensiveWall* wall(float height = 0) {
        auto* o = engine.createDetached("Wall");
        o->node().setPosition({0, height, 0});
        auto* players = engine.createDetached("Players", o);
        for (float x : {-0.6f, 0.0f, 0.6f}) {
            auto* p = engine.createDetached("Defender", players);
            p->node().setLocalPosition({x, 0, 0});
            auto* box = p->addComponent<eng::BoxCollider>();
            box->size = {0.5f, 1.8f, 0.5f};
            box->center = {0, 0.9f, 0};
        }
        auto* w = o->addComponent<DefensiveWall>();
        w->players = players;
        engine.attach(*o);
        return w;
    }

    SlowMotion* slowMotion() { return engine.createObject("SlowMotion")->addComponent<SlowMotion>(); }

    void kick(KickShooter& s, float aim, float lift, float power) {
        s.aim = aim;
        s.lift = lift;
        s.power = power;
        s.Kick();
    }
    void seconds(double s) { frames(int(s / kFrame + 0.5)); }
    eng::Vec3 ballAt(const KickShooter& s) const { return s.ball->node().position(); }
};

}  // namespace puppy_test
