/*
 * Measures how a character moves under simulated input: speed, direction, ground contact, slopes,
 * jumps and collisions with blocks. Tests lay the ground, create a character, set stick, keyboard
 * or motor state, run frames and compare positions before and after. Several suites run twice,
 * once with a character that has a physics body and once with one moved through its scene node, so
 * both ways of moving must agree with the same expectations. Stick input stays as set until it is
 * changed, so later measurements in a test still run under it.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/unit/kits/KitWorld.h"

namespace puppy_test {
namespace {

using eng::Vec3;

// Leaves out y, so that settling, falling or jumping does not count as ground covered.
float horizontalDistance(Vec3 a, Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }

// ---------------------------------------------------------------- walking and running

class Speeds : public KitWorld, public ::testing::WithParamInterface<bool> {
protected:
    // Ground covered in one second of full forward input, once the character is under way.
    float speedOver1s(const Character& c) {
        stick(0, 1);
        // Leaves the first frames out of the measurement, so that getting under way does not lower
        // the result.
        frames(5);
        Vec3 from = c.object->node().position();
        seconds(1);
        return horizontalDistance(from, c.object->node().position());
    }
};

// Measures the walk, then the run, then the walk again, to show that Run(false) fully undoes
// Run(true). The speeds are compared with the motor's own fields, so the test holds for other
// default values too.
TEST_P(Speeds, RunSwitchesBetweenWalkingAndRunningSpeed) {
    ground();
    Character dog = character(GetParam());
    frames(5);
    // Ground friction must not eat into the speed.
    EXPECT_NEAR(speedOver1s(dog), dog.motor->walkSpeed, 0.01) << "walks by default";
    dog.motor->Run(true);
    EXPECT_FALSE(dog.motor->walkByDefault);
    EXPECT_NEAR(speedOver1s(dog), dog.motor->runSpeed, 0.01);
    dog.motor->Run(false);
    EXPECT_TRUE(dog.motor->walkByDefault);
    EXPECT_NEAR(speedOver1s(dog), dog.motor->walkSpeed, 0.01);
}

// The parameter decides whether the character gets a physics body: true moves it through the body,
// false through its node.
INSTANTIATE_TEST_SUITE_P(Motion, Speeds, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "ThroughBody" : "ThroughNode"; });

// Both characters hear the same stick, and each is held by a different means: the first by the
// motor's lock, the second by its kinematic body. They start 5 apart so that they do not get in
// each other's way.
TEST_F(KitWorld, LockedMovementAndAKinematicBodyHoldTheCharacter) {
    ground();
    Character locked = character(false, {0, 0, 0}, "Locked");
    Character held = character(true, {5, 0, 0}, "Held");
    locked.motor->lockMovement = true;
    held.body->isKinematic = true;
    stick(0, 1);
    seconds(1);
    EXPECT_NEAR(horizontalDistance({0, 0, 0}, locked.object->node().position()), 0, 1e-4);
    EXPECT_NEAR(horizontalDistance({5, 0, 0}, held.object->node().position()), 0, 1e-4);
}

// ---------------------------------------------------------------- direction and facing

struct DirectionCase {
    const char* name;
    std::optional<float> cameraYaw;  // a "MainCamera" turned this far, or none
    // Stick input: h is positive to the right, v is positive forward.
    float h, v;
    Vec3 expected;  // world direction of travel and of the character's facing
};
void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }

class Directions : public KitWorld, public ::testing::WithParamInterface<DirectionCase> {};

// Pushes the stick for a second from the origin, so the final position is also the way travelled,
// and compares both that and the facing with the expected direction.
TEST_P(Directions, MovesAndTurnsTowardsTheStickRelativeToTheMainCamera) {
    const DirectionCase& c = GetParam();
    ground();
    if (c.cameraYaw) {
        auto* cam = engine.createObject("Camera");
        cam->setTag("MainCamera");
        // Looking down at the character as a follow camera does: the tilt must not matter.
        cam->node().setRotation(eng::Quat::euler(30, *c.cameraYaw, 0));
    }
    Character dog = character(false);
    stick(c.h, c.v);
    seconds(1);
    Vec3 at = dog.object->node().position();
    // Dropping y and normalising leaves the heading alone, so the distance covered does not
    // matter.
    Vec3 travelled = Vec3{at.x, 0, at.z}.normalized();
    EXPECT_NEAR(travelled.x, c.expected.x, 0.01);
    EXPECT_NEAR(travelled.z, c.expected.z, 0.01);
    Vec3 facing = dog.object->node().forward();
    EXPECT_NEAR(facing.x, c.expected.x, 0.01);
    EXPECT_NEAR(facing.z, c.expected.z, 0.01);
}

// About 0.707, the size of x and z in a unit vector along a diagonal.
const float kHalf = std::sqrt(0.5f);

// With the camera at yaw 90 its forward is +x, so pushing the stick forward gives (1, 0, 0). At
// yaw 180 its right is -x, so pushing right gives (-1, 0, 0). Without a camera the world axes are
// used.
INSTANTIATE_TEST_SUITE_P(Stick, Directions,
                         ::testing::Values(DirectionCase{"WorldForward", std::nullopt, 0, 1, {0, 0, 1}},
                                           DirectionCase{"WorldRight", std::nullopt, 1, 0, {1, 0, 0}},
                                           DirectionCase{"WorldBackLeft", std::nullopt, -1, -1, {-kHalf, 0, -kHalf}},
                                           DirectionCase{"CameraTurnedRight", 90.0f, 0, 1, {1, 0, 0}},
                                           DirectionCase{"CameraTurnedAround", 180.0f, 1, 0, {-1, 0, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(KitWorld, KeyboardAxesDriveTheCharacterWhenTheStickIsAtRest) {
    ground();
    Character dog = character(false);
    engine.input().setKeyboardAxis("Vertical", 1);
    seconds(1);
    // A lower bound is enough here: it shows that the key moves the character, while the exact
    // speed is checked elsewhere.
    EXPECT_GT(dog.object->node().position().z, 1.5f);
}

TEST_F(KitWorld, TheInputReadsTheAxesItsFieldsName) {
    ground();
    Character dog = character(false);
    // Changed after the character exists, so the name has to be looked up as the input is read,
    // not fixed at creation.
    dog.input->verticalAxis = "DogForward";
    engine.input().setStickAxis("Vertical", 1);
    seconds(0.5);
    EXPECT_NEAR(dog.object->node().position().z, 0, 1e-4) << "the default axis is no longer read";
    // "Vertical" is still held at 1, but it had no effect above, so the movement that follows
    // comes from the newly named axis.
    engine.input().setStickAxis("DogForward", 1);
    seconds(0.5);
    EXPECT_GT(dog.object->node().position().z, 0.5f);
}

// ---------------------------------------------------------------- the ground test

struct GroundCase {
    const char* name;
    float groundTop;  // y of the slab's top; the feet are at 0
    bool trigger;
    int layer;
    bool grounded;
};
void PrintTo(const GroundCase& c, std::ostream* os) { *os << c.name; }

class GroundTest : public KitWorld, public ::testing::WithParamInterface<GroundCase> {};

// Puts a slab under or near the feet, runs a single frame and reads the result, before a character
// without support can fall far.
TEST_P(GroundTest, OnlySolidGroundOnARayCastLayerJustBelowTheFeetCounts) {
    const GroundCase& c = GetParam();
    // Created detached, so that layer, position, size and trigger flag are in place before the
    // slab enters the scene.
    eng::GameObject* slab = engine.createDetached("Slab");
    slab->setLayer(c.layer);
    // The box is 1 high and centred on its node, so the node sits half a unit below the wanted
    // top: a top at -0.1 needs a centre at -0.6.
    slab->node().setPosition({0, c.groundTop - 0.5f, 0});
    auto* box = slab->addComponent<eng::BoxCollider>();
    box->size = {40, 1, 40};
    box->isTrigger = c.trigger;
    engine.attach(*slab);
    Character dog = character(false);
    frames(1);
    EXPECT_EQ(dog.motor->isGrounded(), c.grounded);
}

// A gap of 0.1 below the feet still counts as ground and a gap of 1 does not. Layer 2 is passed
// over while layer 5 counts, so the layer test excludes a particular layer and does not demand the
// default one.
INSTANTIATE_TEST_SUITE_P(Below, GroundTest,
                         ::testing::Values(GroundCase{"AtTheFeet", 0, false, 0, true},
                                           GroundCase{"WithinReach", -0.1f, false, 0, true},
                                           GroundCase{"OutOfReach", -1, false, 0, false},
                                           GroundCase{"TriggerVolume", 0, true, 0, false},
                                           GroundCase{"IgnoreRaycastLayer", 0, false, 2, false},
                                           GroundCase{"OtherLayer", 0, false, 5, true}),
                         [](const auto& p) { return std::string(p.param.name); });

class Falling : public KitWorld, public ::testing::WithParamInterface<bool> {};

// The first check, after one frame, makes sure that the character really starts in the air;
// otherwise the landing would prove nothing.
TEST_P(Falling, ADroppedCharacterLandsOnTheGround) {
    ground();
    Character dog = character(GetParam(), {0, 2, 0});
    frames(1);
    EXPECT_FALSE(dog.motor->isGrounded());
    seconds(1.5);
    EXPECT_TRUE(dog.motor->isGrounded());
    EXPECT_NEAR(feetY(dog), 0, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Motion, Falling, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "ThroughBody" : "ThroughNode"; });

struct SlopeCase {
    const char* name;
    // Tilt of the ground in degrees.
    float tilt;
    bool slides;
};
void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.name; }

class Slopes : public KitWorld, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(Slopes, ABodyStandsOnGroundBelowTheSlopeLimitAndSlidesOffSteeperGround) {
    const SlopeCase& c = GetParam();
    ground({}, c.tilt);
    Character dog = character(true);
    // Lets the body settle on the slope first, so that finding its footing is not taken for
    // sliding.
    frames(2);
    Vec3 from = dog.object->node().position();
    seconds(1);
    // Uses the full distance, since a slide moves the body down as well as sideways. Up to 0.1 in
    // a second counts as standing.
    EXPECT_EQ(Vec3::distance(from, dog.object->node().position()) > 0.1f, c.slides);
}

INSTANTIATE_TEST_SUITE_P(Ground, Slopes,
                         ::testing::Values(SlopeCase{"Gentle", 30, false}, SlopeCase{"Steep", 60, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- jumping

struct JumpCase {
    const char* name;
    float tilt;    // of the ground under the feet, degrees
    float startY;  // of the feet
    bool locked;
    bool jumps;
};
void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

class JumpConditions : public KitWorld, public ::testing::WithParamInterface<JumpCase> {};

// Checks isJumping straight after the call and the height five frames later, so neither a flag
// without a rise nor a rise without the flag can pass.
TEST_P(JumpConditions, JumpedJumpsOnlyWhenEveryConditionHolds) {
    const JumpCase& c = GetParam();
    ground({}, c.tilt);
    Character dog = character(false, {0, c.startY, 0});
    dog.motor->lockMovement = c.locked;
    frames(1);
    // Read after the first frame, just before the jump, so that movement during that frame is not
    // counted.
    float before = feetY(dog);
    dog.input->Jumped();
    EXPECT_EQ(dog.motor->isJumping(), c.jumps);
    frames(5);
    if (c.jumps) {
        EXPECT_GT(feetY(dog), before + 0.3f);
    } else {
        // Sinking is allowed, because a character in the air or on steep ground may go down; only
        // a rise would mean that it jumped.
        EXPECT_LE(feetY(dog), before + 0.01f);
    }
}

// Each refused case breaks one condition: slope, ground contact or the movement lock. The tilts 44
// and 46 close in on the slope limit from both sides.
INSTANTIATE_TEST_SUITE_P(
    Conditions, JumpConditions,
    ::testing::Values(JumpCase{"FlatGround", 0, 0, false, true}, JumpCase{"GentleSlope", 30, 0, false, true},
                      JumpCase{"JustUnderTheLimit", 44, 0, false, true},
                      JumpCase{"JustOverTheLimit", 46, 0, false, false}, JumpCase{"SteepSlope", 60, 0, false, false},
                      JumpCase{"InTheAir", 0, 1.5f, false, false}, JumpCase{"MovementLocked", 0, 0, true, false}),
    [](const auto& p) { return std::string(p.param.name); });

class JumpHeight : public KitWorld, public ::testing::WithParamInterface<bool> {
protected:
    // Jumps once, calls `midAir` 0.2 s later, and returns the highest point the feet reach.
    template <class F>
    float jumpPeak(const Character& dog, F midAir) {
        dog.input->Jumped();
        float top = feetY(dog);
        // The 100 frames make 2 s, enough for the character to be back on the ground when the
        // caller jumps again.
        for (int i = 0; i < 100; ++i) {
            if (i == 10) midAir();
            frames(1);
            top = std::max(top, feetY(dog));
        }
        return top;
    }
};

// Compares the peak of a plain jump with that of a jump during which Jumped() is called again. A
// second push in the air would raise the peak.
TEST_P(JumpHeight, JumpedInMidAirDoesNothing) {
    ground();
    Character dog = character(GetParam());
    frames(5);
    float single = jumpPeak(dog, [] {});
    ASSERT_TRUE(dog.motor->isGrounded()) << "landed again";
    // Guards the comparison below: two jumps that never left the ground would also have equal
    // peaks.
    ASSERT_GT(single, 0.5f);
    float twice = jumpPeak(dog, [&] {
        // Confirms that the second call really comes in the air, where it has to be refused.
        EXPECT_FALSE(dog.motor->isGrounded());
        dog.input->Jumped();
    });
    EXPECT_NEAR(twice, single, 0.01);
}

TEST_P(JumpHeight, TheJumpKeyAndJumpedMakeTheSameJump) {
    ground();
    Character dog = character(GetParam());
    frames(5);
    float byCall = jumpPeak(dog, [] {});
    ASSERT_TRUE(dog.motor->isGrounded());
    // The key stays down for all 100 frames. Since the highest point is what counts, the
    // comparison does not depend on when the key is let go.
    engine.input().press("Space");
    float top = feetY(dog);
    for (int i = 0; i < 100; ++i) {
        frames(1);
        top = std::max(top, feetY(dog));
    }
    engine.input().release("Space");
    // The key is read in the frame's tick and the call between frames: one frame apart at most.
    EXPECT_NEAR(top, byCall, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Motion, JumpHeight, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "ThroughBody" : "ThroughNode"; });

TEST_F(KitWorld, AJumpFromARunKeepsTheRunningSpeed) {
    ground();
    Character dog = character(true);
    dog.motor->Run(true);
    stick(0, 1);
    // Brings the character up to running speed before it leaves the ground.
    frames(10);
    dog.input->Jumped();
    ASSERT_TRUE(dog.motor->isJumping());
    Vec3 from = dog.object->node().position();
    seconds(0.4);
    // Still in the air at the end of the stretch, so the speed below was not made up by running
    // after a landing.
    EXPECT_FALSE(dog.motor->isGrounded());
    // Distance over 0.4 s gives the speed. The tolerance is wider than for running on the ground.
    EXPECT_NEAR(horizontalDistance(from, dog.object->node().position()) / 0.4f, dog.motor->runSpeed, 0.1);
}

// ---------------------------------------------------------------- jumping into solids

struct SolidCase {
    const char* name;
    float height;       // of the block the character jumps at, standing against it
    bool pressing;      // the stick keeps pushing into the block all the way
    float expectedFeet;  // where the feet come to rest
};
void PrintTo(const SolidCase& c, std::ostream* os) { *os << c.name; }

class JumpIntoSolid : public KitWorld, public ::testing::WithParamInterface<SolidCase> {};

// A grip on the block's face would hold the body up against it in mid-air for as long as the
// stick pushes.
TEST_P(JumpIntoSolid, SlidesDownItsFaceOrLandsOnItNeverSticks) {
    const SolidCase& c = GetParam();
    ground();
    auto* block = engine.createObject("Block");
    // Half the height puts the block's underside on the ground. With a depth of 10 around z 6, its
    // near face is at z 1.
    block->node().setPosition({0, c.height / 2, 6});
    block->addComponent<eng::BoxCollider>()->size = {4, c.height, 10};
    Character dog = character(true);
    stick(0, 1);
    seconds(1.5);
    // The face is at 1.0 and the character's centre stops 0.3 short of it. Without this contact
    // the jump would not test the face at all.
    ASSERT_NEAR(dog.object->node().position().z, 1.0f - 0.3f, 0.02f) << "stands against the block's face";
    dog.input->Jumped();
    ASSERT_TRUE(dog.motor->isJumping());
    if (!c.pressing) {
        // Lets go of the stick only once the jump is under way, so the body has already been
        // pushed against the face in the air.
        frames(8);
        stick(0, 0);
    }
    seconds(2);
    EXPECT_NEAR(feetY(dog), c.expectedFeet, 0.03f);
    EXPECT_TRUE(dog.motor->isGrounded());
    // Height and ground contact could also hold for a moment in passing; a vertical speed near 0
    // shows that the body has come to rest.
    EXPECT_NEAR(dog.body->velocity.y, 0, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, JumpIntoSolid,
    ::testing::Values(SolidCase{"WallTooHighPressing", 3, true, 0}, SolidCase{"WallTooHighLetGo", 3, false, 0},
                      SolidCase{"LedgeWithinReachPressing", 0.8f, true, 0.8f}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace puppy_test
