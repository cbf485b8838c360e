/*
 * Compares the registered type tables of four gameplay types with lists written out by hand. One
 * test looks each type up in the registry, then walks the expected fields, checking that each is
 * there, that it has a setter exactly when the list says so, and that the registered order agrees
 * with the list. Operations are then counted and looked up by name. A registered field absent from
 * the list passes unnoticed, while an additional operation fails the count.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/TypeInfo.h"
#include "platform/core/ValueTraits.h"

namespace {

struct Field {
    const char* name;
    // True means the registered field must carry a setter; false means it can be read but must
    // have none.
    bool settable;
};

struct Table {
    const char* type;
    std::vector<Field> fields;  // in declared order
    std::vector<const char*> ops;
};

// Scenes set the public fields and scenarios read every field, by these exact names and in the
// declared order, misspellings included.
TEST(HuntingTables, EveryDataModelFieldIsPublishedInOrderAndOnlyPublicOnesCanBeSet) {
    const std::vector<Table> tables = {
        {"Attack",
         {{"anim", false},
          {"squirrelDead", false},
          {"frogdead", false},
          {"turtledead", false},
          {"spiderdead", false},
          {"snakedead", false},
          {"lobsterdead", false},
          {"mousedead", false},
          {"duckdead", false},
          {"eagledead", false},
          {"chickendead", false},
          {"rabbitdead", false},
          {"EnemyDead", true},
          {"turtle", false},
          {"squirrel", false},
          {"snake", false},
          {"frog", false},
          {"lobster", false},
          {"mouse", false},
          {"spider", false},
          {"duck", false},
          {"eagle", false},
          {"chicken", false},
          {"rabbit", false},
          {"enemyDamage", false},
          {"enemycolinfo", false},
          {"Attacked", true},
          {"isSpiderDead", true},
          {"isLobsterDead", true},
          {"isChickenDead", true},
          {"isEagleDead", true},
          {"mouseDeadcount", false},
          {"chickenDeadcount", false},
          {"DuckDeadcount", false},
          {"EagleDeadcount", false},
          {"spiderDeadcount", false},
          {"squirrelDeadcount", false},
          {"snakeDeadcount", false},
          {"lobsterDeadcounnt", false},
          {"rabbitDeadcount", false},
          {"frogDeadcount", false},
          {"turtleDeadcount", false}},
         {"OnAttack", "AttackAnimFalse", "CoinAnimTrue", "CoinAnimFalse", "coinPrefsFun"}},
        {"AnimalAI",
         {{"Target", true},
          {"AnimalWayPoint", true},
          {"AgentAi", false},
          {"anim", false},
          {"player", false},
          {"PlayerOut", false}},
         {}},
        {"FollowPoints", {{"FollowWays", true}, {"index", false}, {"anim", false}}, {}},
        {"SPAWNER",
         {{"characters", true},
          {"F_anim", true},
          {"M_anim", true},
          {"randomTime", false},
          {"timeCounter", false},
          {"deviation", true}},
         {}},
    };
    for (const Table& table : tables) {
        SCOPED_TRACE(table.type);
        const eng::TypeInfo* t = eng::TypeRegistry::instance().find(table.type);
        // A fatal check returns from the whole test, so a type that is not registered also leaves
        // the tables after it unchecked.
        ASSERT_NE(t, nullptr);
        std::vector<std::string> order;
        for (const auto& f : t->fields) order.push_back(f.name);
        // Position of the previous listed field in the registered order. Positions may skip ahead
        // but not fall back, so unlisted fields can stand between listed ones.
        size_t last = 0;
        for (const Field& f : table.fields) {
            SCOPED_TRACE(f.name);
            const eng::FieldInfo* info = t->field(f.name);
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(bool(info->set), f.settable);
            size_t at = size_t(std::find(order.begin(), order.end(), f.name) - order.begin());
            EXPECT_GE(at, last);
            last = at;
        }
        EXPECT_EQ(t->ops.size(), table.ops.size());
        // The lookup takes the argument as well as the name; a default-made json is null, so these
        // operations must be found when called without an argument.
        for (const char* op : table.ops) EXPECT_NE(t->findOp(op, eng::json()), nullptr) << op;
    }
    // The registry result is used without a null check because "Attack" is in the list above and
    // the loop has already asserted that it is registered.
    const eng::StaticInfo* instance = eng::TypeRegistry::instance().find("Attack")->findStatic("instance");
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(instance->set);
}

}  // namespace
