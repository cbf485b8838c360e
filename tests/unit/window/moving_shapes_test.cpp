/*
 * Feeds lists of shapes to eng::MovingShapes frame by frame and checks which ones it marks as
 * moving. The tracker remembers earlier frames, so each test keeps one instance and the order of
 * its updates matters.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/window/MovingShapes.h"
#include "platform/sceneview/SceneView.h"

namespace {

// Only the key and the x position vary, so nothing else can make a shape count as moved.
eng::DrawItem shape(uint64_t key, float x) {
    return {eng::Mesh::Cube, glm::translate(glm::mat4(1), {x, 0, 0}), {1, 1, 1, 1}, false, nullptr, nullptr, key};
}

TEST(MovingShapes, AShapeMovesFromTheFrameItsPlaceChangesUntilItHasRestedASecondOfFrames) {
    eng::MovingShapes shapes;
    std::vector<bool> moving;
    struct Step {
        const char* what;
        float x;        // where shape 1 is this frame
        int frames;     // how many frames in a row
        bool expected;  // whether it counts as moving on the last of them
    };
    // The steps continue one another. After the move the shape still counts as moving for
    // kStillAfter resting frames, and the next one makes it still.
    const Step steps[] = {
        {"new: still", 0, 1, false},
        {"it stays: still", 0, 5, false},
        {"it moved: moving", 1, 1, true},
        {"resting, but not for long", 1, eng::MovingShapes::kStillAfter, true},
        {"rested long enough: still", 1, 1, false},
    };
    for (const Step& s : steps)
        for (int f = 0; f < s.frames; ++f) {
            shapes.update({shape(1, s.x), shape(2, 5)}, moving);
            // Only the last frame of a step is checked; flags come in the order of the list passed
            // in.
            if (f + 1 == s.frames) {
                EXPECT_EQ(moving[0], s.expected) << s.what;
                EXPECT_FALSE(moving[1]) << s.what << ": the other shape never moved";
            }
        }
}

TEST(MovingShapes, AShapeWhoseColourChangesMovesToo) {
    eng::MovingShapes shapes;
    std::vector<bool> moving;
    // It stays in place, so only its look can mark it.
    eng::DrawItem lamp = shape(1, 0);
    shapes.update({lamp}, moving);
    lamp.color = {1, 0.9f, 0.6f, 1};
    lamp.emissive = true;
    shapes.update({lamp}, moving);
    EXPECT_TRUE(moving[0]) << "a lamp switched on";
}

TEST(MovingShapes, ShapesAreToldApartByKeyNotByPlaceInTheList) {
    eng::MovingShapes shapes;
    std::vector<bool> moving;
    shapes.update({shape(1, 0), shape(2, 5)}, moving);
    // The same two shapes, listed the other way round: neither moved.
    shapes.update({shape(2, 5), shape(1, 0)}, moving);
    EXPECT_EQ(moving, (std::vector<bool>{false, false}));
}

}  // namespace
