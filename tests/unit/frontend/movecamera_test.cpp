/*
 * Lets a camera glide towards a view node and checks how far it gets in a given number of frames.
 * The fixture creates both objects and makes the node the camera's current view, so a test only
 * sets start, goal and speed and then runs frames. Rotation is covered by a table of cases,
 * position and the missing view by single tests.
 */
#include <gtest/gtest.h>

#include "frontend/MoveCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "tests/unit/support/Fixture.h"

namespace {

class MoveCameraTest : public puppy_test::EngineTest {
protected:
    MoveCameraTest() {
        view = &engine.createObject("View")->node();
        cam = engine.createObject("Camera")->addComponent<MoveCamera>();
        cam->currentview = view;
    }

    eng::Node* view = nullptr;
    MoveCamera* cam = nullptr;
};

struct GlideCase {
    const char* name;
    eng::Vec3 from;  // Euler degrees
    eng::Vec3 to;
    float speed;  // x 0.02 s is the fraction of one frame
    eng::Vec3 after;
};

class ShorterWayRound : public MoveCameraTest, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(ShorterWayRound, TurnsEachAngleTheShorterWay) {
    const GlideCase& c = GetParam();
    cam->node().setEulerAngles(c.from);
    view->setEulerAngles(c.to);
    cam->trasitionSpeed = c.speed;
    // Speed 25 gives 25 x 0.02 = 0.5, half the turn. Speed 500 gives 10, more than the whole way,
    // and must stop at the goal.
    frames(1);
    // Compares rotations, not Euler angles, because 0 and 360 degrees are the same turn but
    // different numbers.
    EXPECT_LT(eng::Quat::angle(cam->node().rotation(), eng::Quat::euler(c.after)), 0.05f)
        << "ended at " << cam->node().eulerAngles().y;
}

// From 350 to 10 the shorter way is 20 degrees, so half of it ends at 0. Averaging the plain
// numbers would give 180.
INSTANTIATE_TEST_SUITE_P(Cases, ShorterWayRound,
                         ::testing::Values(GlideCase{"AcrossZero", {0, 350, 0}, {0, 10, 0}, 25, {0, 0, 0}},
                                           GlideCase{"AcrossZeroBack", {0, 10, 0}, {0, 350, 0}, 25, {0, 0, 0}},
                                           GlideCase{"Pitch", {20, 0, 0}, {340, 0, 0}, 25, {0, 0, 0}},
                                           GlideCase{"Roll", {0, 0, 170}, {0, 0, 190}, 25, {0, 0, 180}},
                                           GlideCase{"StillAtZeroSpeed", {0, 30, 0}, {0, 90, 0}, 0, {0, 30, 0}},
                                           GlideCase{
                                               "JumpsWhenOneFrameCoversIt", {0, 30, 0}, {0, 90, 0}, 500, {0, 90, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MoveCameraTest, CoversTheSameFractionOfTheRemainingWayEachFrame) {
    view->setPosition({10, 0, 0});
    cam->trasitionSpeed = 25;  // half the way a frame
    frames(1);
    EXPECT_NEAR(cam->node().position().x, 5, 1e-4);
    frames(1);
    EXPECT_NEAR(cam->node().position().x, 7.5, 1e-4);
    // After 22 halvings about 0.0000024 of the 10 units is left, far within the tolerance.
    frames(20);
    EXPECT_LE(cam->node().position().x, 10);
    EXPECT_NEAR(cam->node().position().x, 10, 1e-3);
}

TEST_F(MoveCameraTest, WithoutAViewSaysSoOnceAndStaysPut) {
    cam->currentview = nullptr;
    cam->trasitionSpeed = 25;
    cam->node().setPosition({1, 2, 3});
    frames(5);
    EXPECT_EQ(engine.log().lines().size(), 1u) << logText();
    EXPECT_TRUE(logHas("no currentview"));
    EXPECT_NEAR(cam->node().position().x, 1, 1e-6);
    cam->currentview = view;
    frames(1);
    // The view is at x = 0, so half the way from 1 is 0.5: the camera resumes once it has a view
    // again.
    EXPECT_NEAR(cam->node().position().x, 0.5, 1e-4);
}

}  // namespace
