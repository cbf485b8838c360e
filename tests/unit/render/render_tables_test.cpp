/*
 * Holds the member tables of the render components and leaves the checking to the shared helpers,
 * so a renamed member means changing its row here.
 */
#include <gtest/gtest.h>

#include "tests/unit/support/TableChecks.h"

namespace {

TEST(RenderTables, BuiltInTypesPublishTheirMembersAndOperations) {
    puppy_test::expectPublished({
        {"ParticleSystem", {"isPlaying", "plays"}, {"Play", "Stop"}},
        {"Renderer", {"enabled", "materials", "material", "mesh"}, {}},
        {"Light", {"enabled", "lightType", "color", "intensity", "range"}, {}},
        {"Camera", {"enabled", "fieldOfView", "nearClipPlane", "farClipPlane"}, {}},
        {"ReflectionProbe", {"renders"}, {"RenderProbe"}},
        {"SpriteRenderer", {"enabled", "color", "sprite"}, {}},
    });
}

// These values are computed by the component, so the row names a type and member and carries no
// value.
TEST(RenderTables, ComputedMembersCannotBeSetFromAScene) {
    puppy_test::expectReadOnly(
        {{"ParticleSystem", "isPlaying"}, {"ParticleSystem", "plays"}, {"ReflectionProbe", "renders"}});
}

}  // namespace
