// Which sequence a zone moves on when its reference names one that is not the first on its
// object: scene files cannot name such a one, code can.
#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"
#include "props/ParticleController.h"
#include "props/ZoneParitcles.h"
#include "tests/unit/support/Fixture.h"

namespace {

using ZoneSequence = puppy_test::EngineTest;

TEST_F(ZoneSequence, AZoneMovesOnTheFirstSequenceOfTheObjectItNames) {
    engine.service<eng::Physics>().setContactMode(eng::ContactMode::Injected);
    eng::GameObject* effects = object("Effects");
    eng::GameObject* a = object("A", effects);
    eng::GameObject* b = object("B", effects);
    b->setActive(false);
    auto* first = effects->addComponent<ZoneParitcles>();
    auto* second = effects->addComponent<ZoneParitcles>();
    first->Paritcles = {a, b};
    second->Paritcles = {b, a};
    eng::GameObject* zone = object("Zone");
    auto* volume = zone->addComponent<eng::SphereCollider>();
    volume->isTrigger = true;
    zone->addComponent<ParticleController>()->zoneparticle = second;
    eng::GameObject* dog = object("Dog");
    dog->setTag("Player");
    dog->addComponent<eng::PhysicsBody>()->isKinematic = true;
    dog->addComponent<eng::SphereCollider>();

    ASSERT_TRUE(engine.service<eng::Physics>().deliverTrigger(*dog, *zone, eng::ContactPhase::Enter));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
}

}  // namespace
