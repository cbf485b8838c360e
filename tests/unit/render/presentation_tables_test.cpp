/*
 * Checks that the built-in presentation components are registered under the names, fields and
 * operations that scenes use. Both tests walk a table and look each type up by its string name, so
 * a rename in the component code fails here. The second test adds that computed fields are
 * published without a setter.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/TypeInfo.h"

namespace {

// Scene files and scenarios name the built-in presentation components by these members.
TEST(PresTables, BuiltInTypesPublishTheirMembersAndOperations) {
    struct Case {
        const char* type;
        std::vector<std::string> fields;
        std::vector<std::string> ops;
    };
    // The rows are a minimum: a member published but not listed does not fail the test.
    const std::vector<Case> cases = {
        {"Animator", {"enabled", "controller", "state"}, {"Play"}},
        {"ClipPlayer", {"enabled", "clips", "defaultClip", "current", "isPlaying"}, {"Play", "CrossFade", "Stop"}},
        {"AudioSource", {"enabled", "clip", "volume", "isPlaying"}, {"Play", "Stop"}},
        {"ParticleSystem", {"isPlaying", "plays"}, {"Play", "Stop"}},
        {"Renderer", {"enabled", "materials", "material"}, {}},
        {"Light", {"enabled"}, {}},
        {"Camera", {"enabled"}, {}},
        {"ReflectionProbe", {"renders"}, {"RenderProbe"}},
        {"SpriteRenderer", {"enabled", "color", "sprite"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const eng::TypeInfo* t = eng::TypeRegistry::instance().find(c.type);
        // Ends the whole test, later rows included, because the lines below dereference the
        // pointer.
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->create);
        for (const auto& f : c.fields) EXPECT_NE(t->field(f), nullptr) << f;
        for (const auto& o : c.ops) EXPECT_TRUE(t->hasOp(o)) << o;
    }
}

TEST(PresTables, ComputedMembersCannotBeSetFromAScene) {
    const std::vector<std::pair<const char*, const char*>> readOnly = {
        {"ClipPlayer", "current"},       {"ClipPlayer", "isPlaying"}, {"AudioSource", "isPlaying"},
        {"ParticleSystem", "isPlaying"}, {"ParticleSystem", "plays"}, {"ReflectionProbe", "renders"},
    };
    for (const auto& [type, member] : readOnly) {
        SCOPED_TRACE(std::string(type) + "." + member);
        const eng::TypeInfo* t = eng::TypeRegistry::instance().find(type);
        ASSERT_NE(t, nullptr);
        // Existence comes first, so that a missing field is not mistaken for a read-only one.
        ASSERT_NE(t->field(member), nullptr);
        EXPECT_FALSE(t->field(member)->set);
    }
}

}  // namespace
