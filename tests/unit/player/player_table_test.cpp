/*
 * Checks what the registered type "Controller" offers to scenes and scenarios: its fields with
 * their order and setters, its operations with the kind of argument they accept, and its static
 * instance. Both tests start from one lookup helper and only inspect the registry, so no engine or
 * component is created.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/TypeInfo.h"
#include "platform/core/ValueTraits.h"

namespace {

// Throws instead of using a fatal assertion, since those need a function returning void; the test
// framework reports the exception as a failure of the calling test.
const eng::TypeInfo& controllerType() {
    const eng::TypeInfo* t = eng::TypeRegistry::instance().find("Controller");
    if (!t) throw std::runtime_error("Controller is not registered");
    return *t;
}

// Scenes configure the public fields; scenarios read every field, private ones included, by
// these exact names, so a misspelt or missing entry breaks the level files, not the compiler.
TEST(PlayerTable, EveryDataModelFieldIsPublishedInOrderAndOnlyPublicOnesCanBeSet) {
    struct Field {
        const char* name;
        bool settable;
    };
    // Names are compared exactly: targetRotation and TargetRotation differ only in case and are
    // two separate entries.
    const std::vector<Field> fields = {
        {"inputDelay", true},
        {"forwardValue", true},
        {"rotateValue", true},
        {"anim", false},
        {"targetRotation", false},
        {"rBody", false},
        {"forwardInput", false},
        {"turnInput", false},
        {"count", false},
        {"MobileControls", true},
        {"movement", false},
        {"speed", true},
        {"distanceToGround", false},
        {"run", false},
        {"jump", false},
        {"housecolinfo", true},
        {"spawnfruit", false},
        {"Fruit", false},
        {"FruitCol", false},
        {"Pickclip", true},
        {"Berrycount", false},
        {"applecount", false},
        {"nutsCount", false},
        {"cheesecount", false},
        {"TargetRotation", false},
    };
    const eng::TypeInfo& t = controllerType();
    std::vector<std::string> order;
    for (const auto& f : t.fields) order.push_back(f.name);
    size_t last = 0;
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        const eng::FieldInfo* info = t.field(f.name);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(bool(info->set), f.settable);
        size_t at = size_t(std::find(order.begin(), order.end(), f.name) - order.begin());
        // The place must not come before the previous field's. Gaps are allowed, so a registered
        // field missing from the list does not fail the test.
        EXPECT_GE(at, last);
        last = at;
    }
}

TEST(PlayerTable, OperationsTakeTheirArgumentAndTheInstanceIsAReadOnlyStatic) {
    const eng::TypeInfo& t = controllerType();
    // The second value is the argument used for the lookup: nullptr becomes a json null, meaning
    // no argument, and RunState is looked up with a boolean.
    const std::vector<std::pair<const char*, eng::json>> ops = {
        {"Jump", nullptr},       {"RunState", true},
        {"OnEatFun", nullptr},   {"HealthAnimFalse", nullptr},
        {"OnGameOver", nullptr}, {"OnLevelCompleteFun", nullptr},
    };
    for (const auto& [name, arg] : ops) {
        SCOPED_TRACE(name);
        EXPECT_NE(t.findOp(name, arg), nullptr);
    }
    const eng::StaticInfo* instance = t.findStatic("instance");
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(instance->set);
}

}  // namespace
