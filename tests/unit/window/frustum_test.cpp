/*
 * Checks that a Frustum built from a projection keeps the spheres that reach into the view and
 * drops the rest, and that a default one keeps none.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/window/SceneDrawer.h"

namespace {

// A camera at the origin looking down -z (OpenGL's way), 90 degrees wide, seeing 1 to 50 away.
glm::mat4 camera() { return glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 50.0f); }

TEST(Frustum, ShapesOutsideTheViewAreLeftOutAndOnesTouchingItKept) {
    const eng::Frustum view(camera());
    struct Case {
        const char* what;
        glm::vec3 centre;
        float radius;
        bool touches;
    } cases[] = {
        {"straight ahead", {0, 0, -10}, 0.5f, true},
        {"behind", {0, 0, 10}, 0.5f, false},
        {"past the far plane", {0, 0, -60}, 0.5f, false},
        {"a big one reaching in from past it", {0, 0, -60}, 15, true},
        {"far to the side", {30, 0, -10}, 1, false},
        {"just over the side's edge, overlapping it", {10.5f, 0, -10}, 1, true},
        {"nearer than the near plane", {0, 0, -0.2f}, 0.1f, false},
    };
    // At depth 10 a 90 degree view reaches 10 to either side. The sphere at x = 10.5 lies 0.5 /
    // sqrt(2), about 0.35, outside the slanted side plane, less than its radius of 1; the one at x
    // = 30 lies about 14.1 outside.
    for (const Case& c : cases) EXPECT_EQ(view.touches(c.centre, c.radius), c.touches) << c.what;
}

TEST(Frustum, AnEmptyOneTouchesNothing) { EXPECT_FALSE(eng::Frustum().touches({0, 0, 0}, 100)); }

}  // namespace
