/*
 * Checks the type tables of the presentation components against the names scenes use. Shared
 * helpers cover the published and read-only members, while the local ones fetch a type or list its
 * fields without the common one. Stricter tests then look up operations with sample arguments and
 * compare one type's complete field list, order included.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/TypeInfo.h"
#include "platform/core/ValueTraits.h"
#include "tests/unit/support/TableChecks.h"

namespace {

// Throws on an unknown name so that callers can use the reference at once, without a null check of
// their own.
const eng::TypeInfo& typeNamed(const char* name) {
    const eng::TypeInfo* t = eng::TypeRegistry::instance().find(name);
    if (!t) throw std::runtime_error(std::string(name) + " is not registered");
    return *t;
}

// Every field but the `enabled` that each component has, in table order.
std::vector<std::string> ownFields(const char* type) {
    std::vector<std::string> out;
    for (const auto& f : typeNamed(type).fields)
        if (f.name != "enabled") out.push_back(f.name);
    return out;
}

// Scenes name these members exactly, lower-case class names and misspellings included.
TEST(PresentationTables, EveryMemberIsPublishedUnderItsSceneName) {
    // Each row holds a type name, its field names and its operation names.
    puppy_test::expectPublished({
        {"CurrentDog", {"Dogs"}, {"Animationtrue", "Animationfalse", "ModelPositionAndRotation"}},
        {"ModelsAnimator", {"model"}, {"Animationtrue", "Animationfalse", "ModelPositionAndRotation", "NullAnimator"}},
        {"cameraMove", {"trasitionSpeed", "currentview"}, {}},
        {"CameraTarget", {"Target"}, {}},
        {"pointer", {"target"}, {}},
        {"Rotator", {"curve", "speed", "time"}, {}},
        {"RotateObject", {"rotate"}, {}},
        {"ScrollBarInput", {}, {}},
        {"GizmoVisualizer", {}, {}},
        {"WanderScript", {}, {"Death"}},
    });
    puppy_test::expectReadOnly({{"Rotator", "time"}});
    // An empty row above names nothing to look for; comparing the complete list is what shows that
    // these two types publish no field beyond the common one.
    EXPECT_EQ(ownFields("ScrollBarInput"), std::vector<std::string>{});
    EXPECT_EQ(ownFields("GizmoVisualizer"), std::vector<std::string>{});
}

TEST(PresentationTables, OperationsTakeTheArgumentEventListsGiveThem) {
    for (const char* type : {"CurrentDog", "ModelsAnimator"}) {
        SCOPED_TRACE(type);
        const eng::TypeInfo& t = typeNamed(type);
        // The sample strings stand for the kind of argument: each of the three operations must be
        // found when given text, while NullAnimator below is looked up with null.
        EXPECT_NE(t.findOp("Animationtrue", "IsEating"), nullptr);
        EXPECT_NE(t.findOp("Animationfalse", "IsEating"), nullptr);
        EXPECT_NE(t.findOp("ModelPositionAndRotation", "Stage/Spot"), nullptr);
    }
    EXPECT_NE(typeNamed("ModelsAnimator").findOp("NullAnimator", nullptr), nullptr);
}

TEST(PresentationTables, TheMouseFieldsComeInTheirDeclaredOrderAndItsCountIsAStatic) {
    const std::vector<std::string> fields = {
        "wander",
        "gravity",
        "controller",
        "moveDirection",
        "forward",
        "speed",
        "hit",
        "raycastPoint",
        "rayDist",
        "animal",
        "startPos",
        "maxDistance",
        "minIdle",
        "maxIdle",
        "minWalk",
        "maxWalk",
        "idle",
        "waitTime",
        "timer",
        "newDirection",
        "returningHome",
        "distanceBetween",
        "moveAnimation",
        "idleAnimation",
        "DeathAnimation",
        "MouseHealthBar",
        "Deathbool",
        "Health",
        "BloodParticle",
        "Hit",
        "audiosource",
        "LevelComplete",
    };
    // Whole lists are compared, so a missing, additional or moved field fails here. Case matters
    // too: hit and Hit are different fields.
    EXPECT_EQ(ownFields("WanderScript"), fields);
    const eng::StaticInfo* count = typeNamed("WanderScript").findStatic("MouseDeathCount");
    ASSERT_NE(count, nullptr);
    // Unlike the read-only instance statics of other types, this count has to be writable.
    EXPECT_TRUE(count->set);
}

}  // namespace
