/*
 * Moves a node along lists of points with a PathMover and checks where it stands and which way it
 * faces. Distance along the path grows by speed times scaled time; the position and yaw follow
 * from it. Without loop it stops at either end, and with loop it wraps round the path's length.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/PathMover.h"
#include "platform/core/ValueTraits.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::Vec3;
using puppy_test::json;

class PathMoverTest : public puppy_test::EngineTest {
protected:
    // Declared before mover, whose initialiser uses it.
    eng::GameObject* car = object("Car");
    eng::PathMover& mover = *add<eng::PathMover>(car);

    // The tolerance absorbs the rounding that builds up over many small float steps.
    void expectAt(Vec3 expected, float tolerance = 1e-3f) {
        const Vec3 p = car->node().position();
        EXPECT_NEAR(p.x, expected.x, tolerance);
        EXPECT_NEAR(p.y, expected.y, tolerance);
        EXPECT_NEAR(p.z, expected.z, tolerance);
    }
};

TEST_F(PathMoverTest, CoversSpeedTimesScaledTimeAlongThePath) {
    // Two pieces of 10, so 20 in all; the corner lies at distance 10.
    const std::vector<Vec3> corner = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    struct Case {
        std::string what;
        std::vector<Vec3> points;
        float speed, start;
        bool loop;
        int frames;  // of 0.02 s
        Vec3 at;
        float yaw;
    };
    // At speed 5, 150 frames are 3 s and distance 15: 10 along x, then 5 along z. The loop's 250
    // frames make 25, which wraps to 5; backwards, -5 wraps to 15. Yaw follows the direction of
    // the path, not of travel, so moving backwards does not turn the node round.
    const std::vector<Case> cases = {
        {"along the first piece", corner, 5, 0, false, 50, {5, 0, 0}, 90},
        {"round the corner", corner, 5, 0, false, 150, {10, 0, 5}, 0},
        {"from a start part of the way along", corner, 5, 12, false, 20, {10, 0, 4}, 0},
        {"stopped at the last point", corner, 5, 0, false, 500, {10, 0, 10}, 0},
        {"a loop jumps back to the first point", corner, 5, 0, true, 250, {5, 0, 0}, 90},
        {"backwards round a loop", corner, -5, 0, true, 50, {10, 0, 5}, 0},
        {"backwards stops at the first point", corner, -5, 3, false, 50, {0, 0, 0}, 90},
        {"westwards it faces west", {{10, 0, 0}, {-10, 0, 0}}, 4, 0, false, 50, {6, 0, 0}, 270},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mover.points = c.points;
        mover.speed = c.speed;
        // The mover is shared by the cases, so without this each would start where the last one
        // ended.
        mover.distance = c.start;
        mover.loop = c.loop;
        frames(c.frames);
        expectAt(c.at);
        EXPECT_NEAR(car->node().eulerAngles().y, c.yaw, 0.01f);
    }
}

TEST_F(PathMoverTest, GoesAsFarAtAnyFrameRateAndNotAtAllWhileTimeStands) {
    mover.points = {{0, 0, 0}, {100, 0, 0}};
    mover.speed = 6;
    frames(25, 0.04f);  // 1 s at 25 frames a second
    expectAt({6, 0, 0});
    frames(144, 1.0f / 144);  // 1 s more at 144
    expectAt({12, 0, 0});

    engine.time().timeScale = 0;
    frames(100);
    expectAt({12, 0, 0});
    EXPECT_NEAR(read(mover, "distance").get<float>(), 12, 1e-3f);
}

TEST_F(PathMoverTest, APathWithoutLengthHoldsTheNodeOnItsPoint) {
    // One point, then two equal ones: both paths have length 0. Loop is on, so the distance has no
    // length to wrap round, and the node must still stay on its point.
    for (const auto& points : std::vector<std::vector<Vec3>>{{{3, 1, 2}}, {{3, 1, 2}, {3, 1, 2}}}) {
        mover.points = points;
        mover.speed = 5;
        mover.loop = true;
        frames(10);
        expectAt({3, 1, 2});
        EXPECT_EQ(read(mover, "length"), json(0.0f));
    }
}

TEST_F(PathMoverTest, ValuesThatWouldLoseTheNodeAreRefused) {
    // JSON text has no NaN or infinity, so these values are built in memory. The last one hides
    // its NaN in the second point, so each coordinate's value matters.
    const std::vector<std::pair<std::string, json>> bad = {
        {"speed", json(NAN)}, {"distance", json(INFINITY)},
        {"points", json::array({json::array({0, 0, 0}), json::array({NAN, 0, 0})})},
    };
    for (const auto& [member, value] : bad) {
        SCOPED_TRACE(member);
        EXPECT_THROW(mover.type().field(member)->set(mover, value, eng::sceneResolver()), eng::ValueError);
    }
}

}  // namespace
