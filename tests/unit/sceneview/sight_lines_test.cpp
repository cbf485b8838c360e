/*
 * Checks the geometry behind sight lines: whether a segment meets a drawn shape, whether a point
 * falls in a camera's picture and at which pixel, and which opaque shapes stand between the eye
 * and a point. Most tests run a table of named cases, so a failure names the case that broke.
 * Expected answers follow from unit shapes half a unit in reach from their centre and a picture 60
 * degrees high, so they can be worked out by hand. Cases sit just inside and just outside an edge,
 * which makes them sensitive to small changes in size or field of view.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/sceneview/SightLines.h"

namespace {

using eng::DrawItem;
using eng::Mesh;

// The matrices apply right to left: the shape is scaled along its own axes, then turned about y by
// yaw degrees, then moved to p. Scaling after the turn would skew a turned box.
glm::mat4 at(glm::vec3 p, glm::vec3 size = glm::vec3(1), float yaw = 0) {
    return glm::scale(glm::rotate(glm::translate(glm::mat4(1), p), glm::radians(yaw), {0, 1, 0}), size);
}

struct CrossCase {
    const char* name;
    Mesh mesh;
    glm::mat4 model;
    glm::vec3 a, b;
    bool crosses;
};

TEST(SightLines, ASegmentCrossesAShapeOnlyWhereTheShapeIsDrawn) {
    // Several cases tell the true shape from its bounding box. At (0.4, 0.4) a line runs 0.57 from
    // the sphere's axis, outside the radius of 0.5 but inside the box. The thin wall fills y 0 to
    // 2.6 and z -0.1 to 0.1: the first segment reaches z = -0.1 at y = 1.51 and hits, the second
    // is still at y = 2.75 when it leaves at z = 0.1. The last shape has no height, so its matrix
    // has no inverse, and the answer must be no crossing.
    const std::vector<CrossCase> cases = {
        {"through a cube", Mesh::Cube, at({0, 0, 0}), {0, 0, -2}, {0, 0, 2}, true},
        {"beside a cube", Mesh::Cube, at({0, 0, 0}), {0.6f, 0, -2}, {0.6f, 0, 2}, false},
        {"ending short of a cube", Mesh::Cube, at({0, 0, 0}), {0, 0, -2}, {0, 0, -0.6f}, false},
        {"starting beyond a cube", Mesh::Cube, at({0, 0, 0}), {0, 0, 0.6f}, {0, 0, 2}, false},
        {"along a cube's face", Mesh::Cube, at({0, 0, 0}), {-2, 0.5f, 0}, {2, 0.5f, 0}, false},
        {"ending inside a cube", Mesh::Cube, at({0, 0, 0}), {0, 0, -2}, {0, 0, 0}, true},
        {"down through a thin scaled wall", Mesh::Cube, at({0, 1.3f, 0}, {4, 2.6f, 0.2f}), {0, 6, -5}, {0, 0.5f, 1},
         true},
        {"over a thin scaled wall", Mesh::Cube, at({0, 1.3f, 0}, {4, 2.6f, 0.2f}), {0, 6, -5}, {0, 2.5f, 0.5f}, false},
        // The corner of the unturned cube is empty once it is turned by 45 degrees.
        {"past a turned cube's cut corner", Mesh::Cube, at({0, 0, 0}, glm::vec3(1), 45), {0.45f, 0, -2}, {0.45f, 0, -0.45f},
         false},
        {"through a sphere near its rim", Mesh::Sphere, at({0, 0, 0}), {0.45f, 0, -2}, {0.45f, 0, 2}, true},
        {"past a sphere", Mesh::Sphere, at({0, 0, 0}), {0.55f, 0, -2}, {0.55f, 0, 2}, false},
        {"past a sphere where its box would be", Mesh::Sphere, at({0, 0, 0}), {0.4f, 0.4f, -2}, {0.4f, 0.4f, 2}, false},
        {"through a squashed sphere", Mesh::Sphere, at({0, 3, 0}, {2.2f, 2, 2.2f}), {0, 3.9f, -5}, {0, 3.9f, 5}, true},
        {"over a squashed sphere", Mesh::Sphere, at({0, 3, 0}, {2.2f, 2, 2.2f}), {0, 4.05f, -5}, {0, 4.05f, 5}, false},
        {"through a cylinder's side", Mesh::Cylinder, at({0, 0, 0}), {-2, 0.4f, 0}, {2, 0.4f, 0}, true},
        {"over a cylinder", Mesh::Cylinder, at({0, 0, 0}), {-2, 0.6f, 0}, {2, 0.6f, 0}, false},
        {"down through a cylinder's top", Mesh::Cylinder, at({0, 0, 0}), {0.2f, 2, 0}, {0.2f, 0, 0}, true},
        {"past a cylinder where its box would be", Mesh::Cylinder, at({0, 0, 0}), {0.45f, 0, -2}, {0.45f, 0, -0.3f},
         false},
        {"across a plane", Mesh::Plane, at({0, 0, 0}), {1, 1, 1}, {1, -1, 1}, true},
        {"across a plane's line beyond its edge", Mesh::Plane, at({0, 0, 0}), {6, 1, 0}, {6, -1, 0}, false},
        {"above a plane", Mesh::Plane, at({0, 0, 0}), {0, 1, -8}, {0, 1, 8}, false},
        {"through a shape scaled to nothing", Mesh::Cube, at({0, 0, 0}, {1, 0, 1}), {0, 1, 0}, {0, -1, 0}, false},
    };
    for (const CrossCase& c : cases) {
        DrawItem item{c.mesh, c.model, {1, 1, 1, 1}};
        EXPECT_EQ(eng::crosses(item, c.a, c.b), c.crosses) << c.name;
        // Swapping the ends must not change the answer. It also turns "ending inside a cube" into
        // a segment that starts inside one, which counts as crossing too.
        EXPECT_EQ(eng::crosses(item, c.b, c.a), c.crosses) << c.name << ", the other way";
    }
}

TEST(SightLines, APointIsInViewInFrontOfTheCameraAndInsideThePictureOfItsShape) {
    eng::SceneFrame frame;  // the default camera at (0, 2, -10) looking along +z, 60 degrees high
    struct Case {
        const char* name;
        glm::vec3 point;
        float aspect;
        bool seen;
    };
    // At 10 ahead the picture reaches 10 * tan(30°) = 5.77 up from its centre, so a point 6 higher
    // is out. Sideways it reaches 5.77 * 16 / 9 = 10.26, or 7.70 at 4:3, so x = 8 is seen only in
    // the wide picture.
    const std::vector<Case> cases = {
        {"ahead", {0, 2, 0}, 16.0f / 9, true},
        {"behind", {0, 2, -20}, 16.0f / 9, false},
        {"above the picture", {0, 8, 0}, 16.0f / 9, false},
        {"to the side in a wide picture", {8, 2, 0}, 16.0f / 9, true},
        {"to the side in a narrower one", {8, 2, 0}, 4.0f / 3, false},
        {"nearer than the near plane", {0, 2, -9.9f}, 16.0f / 9, false},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::inView(frame, c.point, c.aspect), c.seen) << c.name;
    // With hasCamera set the frame's own camera counts. It stands at z = 10 and is turned to look
    // along -z, so the point that was behind the default camera is now 30 ahead.
    frame.hasCamera = true;
    frame.camera.eye = {0, 2, 10};
    frame.camera.rotation = glm::rotate(glm::mat4(1), glm::radians(180.0f), {0, 1, 0});
    EXPECT_TRUE(eng::inView(frame, {0, 2, -20}, 16.0f / 9)) << "through the frame's own camera, turned round";
}

TEST(SightLines, APointInViewShowsWhereItsPictureOfThatSizePutsIt) {
    eng::SceneFrame frame;  // the default camera at (0, 2, -10) looking along +z, 60 degrees high
    // About 5.77. The points in the table are fractions of it, so the expected pixels come out as
    // round numbers.
    const float up = 10 * std::tan(glm::radians(30.0f));  // half the picture's height 10 ahead
    const glm::vec2 size{1280, 720};
    struct Case {
        const char* name;
        glm::vec3 point;
        std::optional<glm::vec2> at;
    };
    // Pixels count from the top left corner with y downwards, so half way up is 180 and half way
    // down 540. The farther point is as high as the picture's edge 10 ahead, but at 20 ahead the
    // half height has doubled, which puts it half way up again.
    const std::vector<Case> cases = {
        {"ahead", {0, 2, 0}, glm::vec2(640, 360)},
        {"half way up", {0, 2 + up / 2, 0}, glm::vec2(640, 180)},
        {"half way down", {0, 2 - up / 2, 0}, glm::vec2(640, 540)},
        {"half way to the right", {up * 16 / 9 / 2, 2, 0}, glm::vec2(960, 360)},
        {"farther off, as far up", {0, 2 + up, 10}, glm::vec2(640, 180)},
        {"above the picture", {0, 2 + up * 1.1f, 0}, std::nullopt},
        {"behind", {0, 2, -20}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<glm::vec2> at = eng::inPicture(frame, c.point, size);
        // Stops the test on a mismatch, so c.at surely holds a value when it is read below.
        ASSERT_EQ(at.has_value(), c.at.has_value()) << c.name;
        if (at) {
            EXPECT_NEAR(at->x, c.at->x, 0.01f) << c.name;
            EXPECT_NEAR(at->y, c.at->y, 0.01f) << c.name;
        }
    }
    // The point is 9.24 to the side: inside the 10.26 of a 16:9 picture, outside the 7.70 of a 4:3
    // one.
    EXPECT_EQ(eng::inPicture(frame, {up * 16 / 9 * 0.9f, 2, 0}, {4, 3}), std::nullopt) << "beside a narrower picture";
}

TEST(SightLines, OnlyOpaqueShapesBetweenTheEyeAndThePointStandInTheWay) {
    eng::SceneFrame frame;
    frame.hasCamera = true;
    frame.camera.eye = {0, 6, -6};
    // The line from the eye to (0, 0.5, 0) meets the front wall at y = 1.97 and the faded one at y
    // = 1.51, so only its alpha of 0.2 keeps the faded wall out of the result. At z = -3 the line
    // is at y = 3.25, inside the sphere of radius 1 around y = 3.
    frame.items = {
        {Mesh::Cube, at({0, 1.3f, -1.5f}, {4, 2.6f, 0.2f}), {1, 1, 1, 1}},   // a wall in front
        {Mesh::Cube, at({0, 1.3f, -1.0f}, {4, 2.6f, 0.2f}), {1, 1, 1, 0.2f}},  // a faded one
        {Mesh::Cube, at({0, 1.3f, 1.5f}, {4, 2.6f, 0.2f}), {1, 1, 1, 1}},    // one behind the point
        {Mesh::Sphere, at({0, 3, -3}, glm::vec3(2)), {1, 1, 1, 1}},           // a crown overhead
    };
    const std::vector<const DrawItem*> between = eng::opaqueBetween(frame, {0, 0.5f, 0});
    ASSERT_EQ(between.size(), 2u);
    // The result points into frame.items, so the items must stay in place while it is used. It
    // keeps their order in the frame: the wall comes first although the sphere is nearer the eye.
    EXPECT_EQ(between[0], &frame.items[0]);
    EXPECT_EQ(between[1], &frame.items[3]);
}

}  // namespace
