/*
 * Checks the box that a sun's shadows are drawn into: eng::fitShadowBox fits it to what a camera
 * sees, and eng::fitAround narrows it to a few shapes. The tests take world points through the
 * box's matrix and see whether they land inside.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/sceneview/SceneView.h"
#include "platform/window/ShadowBox.h"

namespace {

// A follow camera 8 up and 8 back of `at`, looking down at it.
eng::SceneCamera followCamera(glm::vec3 at) {
    eng::SceneCamera c;
    c.eye = at + glm::vec3(0, 8, -8);
    // Looking along +z, turned 45 degrees down.
    c.rotation = glm::rotate(glm::mat4(1), glm::radians(45.0f), glm::vec3(1, 0, 0));
    return c;
}

// Compares without dividing by w, which is right while the box's projection is orthographic and w
// stays 1.
bool inside(const eng::ShadowBox& box, glm::vec3 p) {
    glm::vec4 c = box.viewProj * glm::vec4(p, 1);
    return std::abs(c.x) <= 1 && std::abs(c.y) <= 1 && std::abs(c.z) <= 1;
}

const glm::vec3 kSun = glm::normalize(glm::vec3(0.3f, -1, 0.4f));

TEST(ShadowBox, CoversTheGroundTheCameraSeesAndWhatStandsOnIt) {
    const eng::SceneCamera camera = followCamera({0, 0, 0});
    const eng::ShadowBox box = eng::fitShadowBox(camera, 16.0f / 9, kSun, 45);
    // The point looked at, the ground at the screen's corners, and a wall top above them.
    const glm::mat4 inverse = glm::inverse(camera.projection(16.0f / 9) * camera.view());
    for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(0, 0)}) {
        // The same screen point on the near plane and on the far plane gives two ends of a line of
        // sight.
        glm::vec4 a = inverse * glm::vec4(corner, -1, 1), b = inverse * glm::vec4(corner, 1, 1);
        glm::vec3 from = glm::vec3(a) / a.w, ray = glm::normalize(glm::vec3(b) / b.w - from);
        // Follows the ray down to y = 0, so it must point downwards. From 8 up at 45 degrees the
        // distance is 8 / 0.707, about 11.3.
        glm::vec3 ground = from + ray * (from.y / -ray.y);
        EXPECT_TRUE(inside(box, ground)) << corner.x << "," << corner.y;
        EXPECT_TRUE(inside(box, ground + glm::vec3(0, 3, 0))) << corner.x << "," << corner.y;
    }
    EXPECT_FALSE(inside(box, {0, 0, 200})) << "fitted: not the whole world";
}

TEST(ShadowBox, StaysPutWhileTheCameraGlidesALittleAndFollowsAFarMove) {
    struct Case {
        const char* what;
        glm::vec3 to;
        bool same;
    };
    const Case cases[] = {
        {"a few centimetres", {0.05f, 0, 0.03f}, true},
        {"across the garden", {30, 0, 0}, false},
    };
    const eng::ShadowBox before = eng::fitShadowBox(followCamera({0.4f, 0, 0.4f}), 16.0f / 9, kSun, 45);
    for (const Case& c : cases) {
        const eng::ShadowBox after = eng::fitShadowBox(followCamera(glm::vec3(0.4f, 0, 0.4f) + c.to), 16.0f / 9, kSun, 45);
        // Compared exactly: after a small glide the box must be identical, not just close.
        EXPECT_EQ(before == after, c.same) << c.what;
    }
}

TEST(ShadowBox, AMovingShapesBoxHoldsThemAndLittleMore) {
    const eng::ShadowBox light = eng::fitShadowBox(followCamera({0, 0, 0}), 16.0f / 9, kSun, 45);
    const eng::ShadowBox around = eng::fitAround(light, {{1, 0.5f, 2, 0.5f}, {2, 0.5f, 2, 0.5f}});
    EXPECT_TRUE(inside(around, {1, 0.5f, 2}));
    EXPECT_TRUE(inside(around, {2, 0.9f, 2}));
    EXPECT_FALSE(inside(around, {6, 0.5f, 2}));
    // The centres are 1 apart with 0.5 around each, so 2 across would be enough.
    EXPECT_LT(around.high.x - around.low.x, 4.0f);
}

}  // namespace
