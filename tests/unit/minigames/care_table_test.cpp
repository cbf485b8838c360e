/*
 * Compares the members that four care components publish in eng::TypeRegistry with a table written
 * out by hand. For each type the test looks up the listed fields, checks whether each has a
 * setter, checks that they come in the listed order, and then looks up the operations.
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
    bool settable;  // private members are read by scenarios but never set from a scene
};

struct TableCase {
    const char* type;
    std::vector<Field> fields;  // in the data model's order
    std::vector<const char*> ops;
};

// Scenes name every member by its exact name: a misspelt or missing entry breaks the care
// level's scene, not the compiler.
TEST(CareTables, EveryMemberIsPublishedInOrderAndOnlyTheEditorsOnesCanBeSet) {
    const std::vector<TableCase> cases = {
        {"DragDrop",
         {{"slot", true},
          {"rectTransform", false},
          {"slidebar", true},
          {"canvas", true},
          {"Events", true},
          {"WaitEvents", true},
          {"Particles", true},
          {"Checks", true},
          {"EventWait", true},
          {"currentchecks", false}},
         {"RealPosition", "EventsInvoke"}},
        {"CottonDragDrop",
         {{"slot", true},
          {"sprete", true},
          {"wound", true},
          {"help", true},
          {"help1", true},
          {"bandage", true},
          {"rectTransform", false},
          {"sprite", true},
          {"slidebar", true},
          {"canvas", true},
          {"events", true}},
         {"RealPosition"}},
        {"BandageDragDrop",
         {{"slot", true},
          {"help", true},
          {"bandage", true},
          {"rectTransform", false},
          {"events", true},
          {"slidebar", true},
          {"canvas", true}},
         {"RealPosition", "InvokeEvent"}},
        {"ItemSlot", {{"cotton", true}}, {}},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.type);
        const eng::TypeInfo* t = eng::TypeRegistry::instance().find(c.type);
        // A fatal check, since t is dereferenced below; a type that is not registered therefore
        // ends the whole test, and the types after it are not checked.
        ASSERT_NE(t, nullptr);
        std::vector<std::string> order;
        for (const auto& f : t->fields) order.push_back(f.name);
        size_t last = 0;
        for (const Field& f : c.fields) {
            SCOPED_TRACE(f.name);
            const eng::FieldInfo* info = t->field(f.name);
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(bool(info->set), f.settable);
            size_t at = size_t(std::find(order.begin(), order.end(), f.name) - order.begin());
            // Positions may only grow, so the check is of relative order: published fields that
            // the table does not list may stand between two that it does.
            EXPECT_GE(at, last);
            last = at;
        }
        // Each operation is looked up with a null JSON argument, so it must be found without being
        // given a value.
        for (const char* op : c.ops) EXPECT_NE(t->findOp(op, eng::json()), nullptr) << op;
    }
}

}  // namespace
