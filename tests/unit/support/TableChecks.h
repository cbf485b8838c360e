#pragma once
// Scene files and scenarios name the built-in components by their published members: these
// check a module's tables from a list of what each type must publish.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/TypeInfo.h"

namespace puppy_test {

struct Published {
    const char* type;
    std::vector<std::string> fields;
    std::vector<std::string> ops;
};

inline void expectPublished(const std::vector<Published>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const eng::TypeInfo* t = eng::TypeRegistry::instance().find(c.type);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->create);
        for (const auto& f : c.fields) EXPECT_NE(t->field(f), nullptr) << f;
        for (const auto& o : c.ops) EXPECT_TRUE(t->hasOp(o)) << o;
    }
}

// Computed members: read by scenarios, never set from a scene.
inline void expectReadOnly(const std::vector<std::pair<const char*, const char*>>& members) {
    for (const auto& [type, member] : members) {
        SCOPED_TRACE(std::string(type) + "." + member);
        const eng::TypeInfo* t = eng::TypeRegistry::instance().find(type);
        ASSERT_NE(t, nullptr);
        ASSERT_NE(t->field(member), nullptr);
        EXPECT_FALSE(t->field(member)->set);
    }
}

}  // namespace puppy_test
