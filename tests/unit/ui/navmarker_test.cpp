/*
 * Checks the bearing and distance a NavMarker reports from the main camera to the object it sits
 * on, and when it counts as shown. The marker is never handed the camera: the tests tag an object
 * "MainCamera" and run a frame, after which the marker's values are read.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "platform/ui/NavMarker.h"
#include "tests/unit/support/Fixture.h"

namespace puppy_test {
namespace {

using eng::Vec3;

// Angles are in degrees, with positive bearings to the right of where the camera faces.
struct BearingCase {
    const char* name;
    float cameraYaw, cameraTilt;
    Vec3 target;
    float bearing, distance;
};
void PrintTo(const BearingCase& c, std::ostream* os) { *os << c.name; }

class Bearings : public EngineTest, public ::testing::WithParamInterface<BearingCase> {};

TEST_P(Bearings, PointFromTheMainCameraToTheMarkedObject) {
    const BearingCase& c = GetParam();
    auto* cam = object("Camera");
    cam->setTag("MainCamera");
    cam->node().setPosition({0, 2, 0});
    cam->node().setRotation(eng::Quat::euler(c.cameraTilt, c.cameraYaw, 0));
    auto* target = object("Vase");
    target->node().setPosition(c.target);
    auto* marker = add<eng::NavMarker>(target);
    // Needed before reading: the marker takes up the camera and positions when a frame runs.
    frames(1);
    EXPECT_TRUE(marker->shown());
    // In TurnedAndTilted the target lies along z, at 0 degrees, and the camera faces 90, so the
    // bearing is 0 - 90 = -90.
    EXPECT_NEAR(marker->bearing(), c.bearing, 1e-3);
    // Distance does include height: in that same case the target is 3 below and 4 away, which
    // gives 5.
    EXPECT_NEAR(marker->distance(), c.distance, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Marker, Bearings,
                         ::testing::Values(BearingCase{"Ahead", 0, 0, {0, 2, 10}, 0, 10},
                                           BearingCase{"AheadRight", 0, 0, {5, 2, 5}, 45, 7.0710678f},
                                           BearingCase{"Left", 0, 0, {-3, 2, 0}, -90, 3},
                                           BearingCase{"Behind", 0, 0, {0, 2, -4}, 180, 4},
                                           // A camera looking down and turned still measures on the ground.
                                           BearingCase{"TurnedAndTilted", 90, 40, {0, -1, 4}, -90, 5}),
                         [](const auto& p) { return p.param.name; });

TEST_F(EngineTest, AMarkerSwitchedOffOrWithoutACameraShowsNothing) {
    auto* target = object("Vase");
    target->node().setPosition({0, 0, 5});
    auto* marker = add<eng::NavMarker>(target);
    frames(1);
    EXPECT_FALSE(marker->shown()) << "no camera";
    auto* cam = object("Camera");
    cam->setTag("MainCamera");
    frames(1);
    EXPECT_TRUE(marker->shown());
    marker->setEnabled(false);
    // Switching off takes effect at once, without a frame; the check after the next frame shows
    // that updating does not bring the marker back.
    EXPECT_FALSE(marker->shown());
    frames(1);
    EXPECT_FALSE(marker->shown());
    EXPECT_FALSE(read(*marker, "enabled"));
}

}  // namespace
}  // namespace puppy_test
