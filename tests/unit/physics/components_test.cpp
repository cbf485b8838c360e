#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/ValueTraits.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/NavAgent.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/unit/physics/PhysicsWorld.h"

namespace puppy_test {
namespace {

using eng::json;

// ---------------------------------------------------------------- nonsense sizes are refused

struct FieldCase {
    const char* type;
    const char* field;
    json value;
    bool accepted;
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.type << "." << c.field << " = " << c.value.dump(); }

class FieldValues : public PhysicsWorld, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldValues, NonsenseIsRefusedAndLeavesTheFieldAsItWas) {
    const FieldCase& c = GetParam();
    const eng::TypeInfo* type = eng::TypeRegistry::instance().find(c.type);
    ASSERT_NE(type, nullptr) << c.type;
    eng::Component* comp = object("Thing")->addComponent(*type);
    const eng::FieldInfo* f = type->field(c.field);
    ASSERT_NE(f, nullptr) << c.type << "." << c.field;
    json before = f->get(*comp);
    if (c.accepted) {
        EXPECT_NO_THROW(f->set(*comp, c.value, eng::sceneResolver()));
        EXPECT_EQ(f->get(*comp), c.value);
    } else {
        EXPECT_THROW(f->set(*comp, c.value, eng::sceneResolver()), eng::ValueError);
        EXPECT_EQ(f->get(*comp), before);
    }
}

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldValues,
    ::testing::Values(
        FieldCase{"BoxCollider", "size", {2, 0.5, 3}, true}, FieldCase{"BoxCollider", "size", {2, 0, 3}, false},
        FieldCase{"BoxCollider", "size", {2, -1, 3}, false}, FieldCase{"BoxCollider", "center", {0, -1, 0}, true},
        FieldCase{"BoxCollider", "center", {0, nan, 0}, false}, FieldCase{"MeshCollider", "size", {10, 0.5, 10}, true},
        FieldCase{"MeshCollider", "size", {10, 0, 10}, false}, FieldCase{"SphereCollider", "radius", 0.25, true},
        FieldCase{"SphereCollider", "radius", 0, false}, FieldCase{"SphereCollider", "radius", inf, false},
        FieldCase{"CapsuleCollider", "radius", -0.3, false}, FieldCase{"CapsuleCollider", "height", 0, false},
        FieldCase{"CapsuleCollider", "height", 1, true}, FieldCase{"PhysicsBody", "mass", 0, false},
        FieldCase{"PhysicsBody", "mass", nan, false}, FieldCase{"PhysicsBody", "mass", 80, true},
        FieldCase{"PhysicsBody", "velocity", {0, -3, 1}, true},
        FieldCase{"PhysicsBody", "velocity", {inf, 0, 0}, false}, FieldCase{"CharacterMover", "radius", 0, false},
        FieldCase{"CharacterMover", "height", -2, false}, FieldCase{"NavAgent", "speed", 0, true},
        FieldCase{"NavAgent", "speed", -1, false}, FieldCase{"BoxCollider2D", "size", {1, 0}, false},
        FieldCase{"CircleCollider2D", "radius", -1, false}));

// ---------------------------------------------------------------- the navigation agent

class Agent : public PhysicsWorld {
protected:
    Agent() {
        animal = object("Animal");
        agent = add<eng::NavAgent>(animal);
        agent->speed = 1;
    }
    eng::GameObject* animal;
    eng::NavAgent* agent;
};

TEST_F(Agent, WalksStraightAtItsSpeedAndStopsAtTheDestination) {
    agent->setDestination({3, 0, 4});
    frames(1, 0.5f);
    eng::Vec3 p = animal->node().position();
    EXPECT_NEAR(p.x, 0.3f, 1e-5);
    EXPECT_NEAR(p.z, 0.4f, 1e-5);
    eng::Vec3 f = animal->node().forward();
    EXPECT_NEAR(f.x, 0.6f, 1e-4);
    EXPECT_NEAR(f.z, 0.8f, 1e-4);
    frames(12, 0.5f);
    EXPECT_EQ(animal->node().position(), (eng::Vec3{3, 0, 4}));
}

TEST_F(Agent, StandsStillWithoutADestinationWhileDisabledOrWhileTimeStands) {
    frames(3, 0.5f);
    EXPECT_EQ(animal->node().position(), eng::Vec3{});
    agent->setDestination({0, 0, 10});
    agent->setEnabled(false);
    frames(3, 0.5f);
    EXPECT_EQ(animal->node().position(), eng::Vec3{});
    agent->setEnabled(true);
    engine.setTimeScale(0);
    frames(3, 0.5f);
    EXPECT_EQ(animal->node().position(), eng::Vec3{});
}

TEST_F(Agent, ADestinationFromTheSceneSendsItAndItsCopiesThere) {
    write(*agent, "destination", {0, 0, 10});
    eng::GameObject* copy = engine.instantiate(*animal);
    frames(1, 1);
    EXPECT_NEAR(animal->node().position().z, 1, 1e-5);
    EXPECT_NEAR(copy->node().position().z, 1, 1e-5);
}

}  // namespace
}  // namespace puppy_test
