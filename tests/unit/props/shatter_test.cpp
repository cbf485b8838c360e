// Where a shattering prop pushes its shards: a scenario reads the shards' velocities, not the
// point each push was applied at.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "props/Destructible.h"
#include "tests/unit/support/Fixture.h"

namespace {

using puppy_test::EngineTest;

class Shatter : public EngineTest {
protected:
    Shatter() {
        // With injected contacts, the one collision in the test is the one it delivers by hand.
        engine.service<eng::Physics>().setContactMode(eng::ContactMode::Injected);
        shattered = engine.createDetached("Shattered");
        // The offsets keep the shards off the prop's centre, so a push applied at a shard's own
        // position, such as {2.4, 1, 3}, would not pass for one applied at the prop.
        for (eng::Vec3 at : {eng::Vec3{0.4f, 0, 0}, eng::Vec3{0, 0.3f, -0.2f}}) {
            eng::GameObject* shard = engine.createDetached("Shard", shattered);
            shard->node().setLocalPosition(at);
            shard->addComponent<eng::PhysicsBody>();
            shard->addComponent<eng::MeshCollider>();
        }
        hammer = object("Hammer");
        add<eng::PhysicsBody>(hammer)->isKinematic = true;
        add<eng::BoxCollider>(hammer);
        prop = object("Pot");
        prop->node().setPosition({2, 1, 3});
        // Without gravity the prop is still exactly at {2, 1, 3} after the frame below, which the
        // comparison of points relies on.
        add<eng::PhysicsBody>(prop)->useGravity = false;
        add<eng::BoxCollider>(prop);
        add<Destructible>(prop)->fracturedPrefab = shattered;
        frames(1);
    }
    eng::GameObject* shattered = nullptr;
    eng::GameObject* hammer = nullptr;
    eng::GameObject* prop = nullptr;
};

TEST_F(Shatter, EveryShardTakesTheWholePushAtTheProp) {
    const eng::Vec3 hit{0, -2, 6};
    ASSERT_TRUE(engine.service<eng::Physics>().deliverCollision(*hammer, *prop, hit));
    eng::GameObject* copy = engine.find("Shattered");
    ASSERT_NE(copy, nullptr) << logText();
    ASSERT_EQ(copy->children().size(), 2u);
    for (eng::GameObject* shard : copy->children()) {
        const auto impulses = shard->requireComponent<eng::PhysicsBody>().takeImpulses();
        ASSERT_EQ(impulses.size(), 1u);
        // The push is the reverse of the hit, {0, 2, -6}, and undivided: sharing it between the
        // two shards would give {0, 1, -3} each.
        EXPECT_EQ(impulses[0].impulse, -hit);
        EXPECT_EQ(impulses[0].point, (eng::Vec3{2, 1, 3}));
    }
}

}  // namespace
