/*
 * Feeds JSON values into described component fields and checks that a good value is stored and a
 * bad one is turned away without touching the field. A case names its type and field as strings,
 * so the test looks both up in the type registry, adds the component to a fresh object and goes
 * through the field's own get and set. No frame is run and no contact is delivered; the world is
 * there to own the component.
 */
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
// Prints a failing case as, for example, BoxCollider.size = [2,0,3]. It is found by
// argument-dependent lookup, so it must stay in FieldCase's namespace.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.type << "." << c.field << " = " << c.value.dump(); }

class FieldValues : public PhysicsWorld, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldValues, NonsenseIsRefusedAndLeavesTheFieldAsItWas) {
    const FieldCase& c = GetParam();
    const eng::TypeInfo* type = eng::TypeRegistry::instance().find(c.type);
    ASSERT_NE(type, nullptr) << c.type;
    eng::Component* comp = object("Thing")->addComponent(*type);
    const eng::FieldInfo* f = type->field(c.field);
    ASSERT_NE(f, nullptr) << c.type << "." << c.field;
    // Taken before the set, so that a refused case can be compared with what the fresh component
    // came with.
    json before = f->get(*comp);
    if (c.accepted) {
        EXPECT_NO_THROW(f->set(*comp, c.value, eng::sceneResolver()));
        // An exact comparison. The accepted values, such as 0.25 and 0.5, have exact binary forms,
        // whereas 0.1 stored in a float would read back changed.
        EXPECT_EQ(f->get(*comp), c.value);
    } else {
        EXPECT_THROW(f->set(*comp, c.value, eng::sceneResolver()), eng::ValueError);
        EXPECT_EQ(f->get(*comp), before);
    }
}

// Infinity passes a test for x > 0, and NaN makes both x > 0 and x <= 0 false, so neither is
// caught by a plain check for sizes of zero or less.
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

}  // namespace
}  // namespace puppy_test
