/*
 * Drives a character's attack input in a simulated world and checks its effects: the animator's
 * "Attack" flag, the turn towards a target, the hand's collider and the log. A test builds a
 * character through the KitWorld fixture, calls an operation directly or by name through
 * eng::callOperation, and where timing matters steps the engine by frames before it reads the
 * state back. Parameterised suites run one test body over a table of named cases, and GoogleTest
 * makes a new fixture object for each case. The last test goes through the type tables instead,
 * reading and setting fields by name.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/TypeInfo.h"
#include "platform/core/ValueTraits.h"
#include "tests/unit/kits/KitWorld.h"

namespace puppy_test {
namespace {

// ---------------------------------------------------------------- the attack pose

struct AttackCase {
    const char* name;
    std::vector<double> attacksAt;                  // scaled seconds after the start
    // Both lists must be in ascending order and end by frame 60, because the test walks each with
    // a cursor that only moves forward.
    std::vector<std::pair<double, bool>> expected;  // "Attack" at these times
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the struct's raw bytes.
void PrintTo(const AttackCase& c, std::ostream* os) { *os << c.name; }

class AttackPose : public KitWorld, public ::testing::WithParamInterface<AttackCase> {};

// Replays the case on a frame counter. Within a frame the attacks come first, then the checks,
// then the engine step, so a check at time 0 sees the flag Attack() set before any frame has run.
TEST_P(AttackPose, EachAttackHoldsThePoseForHalfASecondOfItsOwn) {
    const AttackCase& c = GetParam();
    Character dog = character(false);
    // Adding 0.5 rounds to the nearest frame. Plain truncation would put a time one frame early
    // whenever the division comes out just below a whole number.
    auto frameOf = [](double t) { return int(t / double(kFrame) + 0.5); };
    size_t nextAttack = 0, nextCheck = 0;
    for (int frame = 0; frame <= 60; ++frame) {
        // A loop rather than an if, so that several entries falling on one frame are all handled
        // before the frame runs.
        while (nextAttack < c.attacksAt.size() && frameOf(c.attacksAt[nextAttack]) == frame) {
            dog.input->Attack();
            ++nextAttack;
        }
        while (nextCheck < c.expected.size() && frameOf(c.expected[nextCheck].first) == frame) {
            EXPECT_EQ(dog.animator->getBool("Attack"), c.expected[nextCheck].second)
                << "at " << c.expected[nextCheck].first << " s";
            ++nextCheck;
        }
        frames(1);
    }
    // An expectation that was out of order or later than frame 60 would never be compared; this
    // makes it fail instead of passing unseen.
    EXPECT_EQ(nextCheck, c.expected.size());
}

// A reset comes half a second after its own call. Attacks at 0, 0.3 and 0.6 s are reset at 0.5,
// 0.8 and 1.1 s, so the third pose is on at 0.6 and already off at 0.8.
INSTANTIATE_TEST_SUITE_P(
    Timing, AttackPose,
    ::testing::Values(
        AttackCase{"One", {0}, {{0, true}, {0.48, true}, {0.5, false}, {1.0, false}}},
        // The first routine's reset still comes at its own time and cuts the second pose short...
        AttackCase{"SecondWithinTheHalfSecond", {0, 0.3}, {{0.3, true}, {0.48, true}, {0.5, false}, {0.78, false}}},
        // ...and the second routine, still running, cuts short a third attack the same way.
        AttackCase{"ThirdAfterTheFirstReset", {0, 0.3, 0.6}, {{0.6, true}, {0.78, true}, {0.8, false}, {1.1, false}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(KitWorld, TheAttackPoseWaitsWhileTheGameIsFrozen) {
    Character dog = character(false);
    dog.input->Attack();
    engine.setTimeScale(0);
    // Four times the length of the pose, but at time scale 0 none of it counts, so the flag must
    // still be set.
    seconds(2);
    EXPECT_TRUE(dog.animator->getBool("Attack"));
    engine.setTimeScale(1);
    // Slightly more than the half second, which has to run in full after the thaw.
    seconds(0.52);
    EXPECT_FALSE(dog.animator->getBool("Attack"));
}

TEST_F(KitWorld, AnAttackWithoutAnAnimatorIsLoggedAndHarmless) {
    Character dog = character(false);
    engine.destroy(dog.animator);
    // Carries out the destruction now, so that the attack below already finds no animator. From
    // here on dog.animator must not be used.
    engine.flushEndOfFrame();
    EXPECT_TRUE(eng::callOperation(*dog.input, "Attack", nullptr));
    EXPECT_TRUE(engine.log().contains("missing Animator"));
    // Runs past the half second at which a pose would be reset, so that a late use of the
    // destroyed animator would show up here.
    frames(30);
}

// ---------------------------------------------------------------- turning to the target

struct Thing {
    const char* tag;
    eng::Vec3 at;
    // Disabled adds a collider and switches it off; None adds no collider at all.
    enum Box { Enabled, Disabled, None } box = Enabled;
    bool active = true;
};

struct TurnCase {
    const char* name;
    std::vector<Thing> things;
    std::optional<float> yaw;  // the character's facing after Attack(); none: as it was (90, east)
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class AttackTurn : public KitWorld, public ::testing::WithParamInterface<TurnCase> {};

// Places the case's objects around a cat that faces east, attacks once and reads the heading
// without running a frame.
TEST_P(AttackTurn, AttackFirstFacesTheNearestTargetWithinReach) {
    const TurnCase& c = GetParam();
    Character cat = character(false);
    // None of the expected headings is 90, so a turn cannot be mistaken for standing still.
    cat.object->node().setRotation(eng::Quat::euler(0, 90, 0));
    cat.input->attackTargets = {"mouse", "rabbit"};
    cat.input->attackReach = 1.5f;
    for (const Thing& t : c.things) {
        auto* o = engine.createObject(t.tag);
        o->setTag(t.tag);
        o->node().setPosition(t.at);
        if (t.box != Thing::None) o->addComponent<eng::BoxCollider>()->setEnabled(t.box == Thing::Enabled);
        o->setActive(t.active);
    }
    cat.input->Attack();
    // At once, within the call: what the attack sets going next strikes where the cat now faces.
    EXPECT_NEAR(cat.object->node().eulerAngles().y, c.yaw.value_or(90), 0.01f);
    // The pose is struck whether or not a target was found.
    EXPECT_TRUE(cat.animator->getBool("Attack"));
}

// Headings run from 0 at +z to 90 at +x. In the first case the distances are 1.2, 1.0 and about
// 1.27, so the rabbit at -x wins and the cat faces 270. A target at exactly 1.5 still counts, one
// at 1.6 does not. In the last case x 0.5 and z -0.5 give 135, whatever the height.
INSTANTIATE_TEST_SUITE_P(
    Targets, AttackTurn,
    ::testing::Values(
        TurnCase{"NearestOfSeveral", {{"mouse", {0, 0, -1.2f}}, {"rabbit", {-1, 0, 0}}, {"mouse", {0.9f, 0, 0.9f}}}, 270},
        TurnCase{"NoneInReach", {{"mouse", {0, 0, 1.6f}}, {"rabbit", {-2, 0, 0}}}, std::nullopt},
        TurnCase{"AtTheEdgeOfReach", {{"rabbit", {0, 0, 1.5f}}}, 0},
        TurnCase{"OnlyTheListedTags", {{"Player", {0, 0, -0.5f}}, {"squirrel", {-0.5f, 0, 0}}, {"mouse", {0, 0, 1}}}, 0},
        // A kill takes the box away, a swat that finished a mouse switches it off.
        TurnCase{"NotOneThatCanNoLongerBeStruck",
                 {{"mouse", {0, 0, -0.5f}, Thing::Disabled}, {"rabbit", {-0.5f, 0, 0}, Thing::None}, {"mouse", {0, 0, 1}}},
                 0},
        TurnCase{"NotAHiddenOne", {{"mouse", {0, 0, -0.5f}, Thing::Enabled, false}, {"mouse", {0, 0, 1}}}, 0},
        // Height does not count towards the heading: the cat stays upright.
        TurnCase{"AboveOrBelow", {{"mouse", {0.5f, 0.9f, -0.5f}}}, 135}),
    [](const auto& p) { return std::string(p.param.name); });

// The mouse is near, tagged and has a collider, but attackTargets is not filled in here. A turn to
// it would give 180, far from the 30 the dog starts with.
TEST_F(KitWorld, WithoutTargetsAnAttackOnlyStrikesThePose) {
    Character dog = character(false);
    dog.object->node().setRotation(eng::Quat::euler(0, 30, 0));
    auto* mouse = engine.createObject("Mouse");
    mouse->setTag("mouse");
    mouse->node().setPosition({0, 0, -0.5f});
    mouse->addComponent<eng::BoxCollider>();
    dog.input->Attack();
    EXPECT_NEAR(dog.object->node().eulerAngles().y, 30, 0.01f);
}

// ---------------------------------------------------------------- the hand's collider

TEST_F(KitWorld, AttackBeginAndEndSwitchTheHandsBoxCollider) {
    Character dog = character(false);
    auto* hand = engine.createObject("Paw", dog.object);
    auto* box = hand->addComponent<eng::BoxCollider>();
    // Starts switched off, so that the check after AttackBegin proves a change.
    box->setEnabled(false);
    dog.input->CatHand = hand;
    ASSERT_TRUE(eng::callOperation(*dog.input, "AttackBegin", nullptr));
    EXPECT_TRUE(box->enabled());
    ASSERT_TRUE(eng::callOperation(*dog.input, "AttackEnd", nullptr));
    EXPECT_FALSE(box->enabled());
}

struct HandCase {
    const char* name;
    bool hand;  // CatHand is set
    bool box;   // and carries a box collider
    // Null means that the step must run through without a fault.
    const char* logged;
};
void PrintTo(const HandCase& c, std::ostream* os) { *os << c.name; }

class HandFaults : public KitWorld, public ::testing::WithParamInterface<HandCase> {};

TEST_P(HandFaults, AMissingHandOrColliderStopsTheStepWithALogLine) {
    const HandCase& c = GetParam();
    Character dog = character(false);
    if (c.hand) {
        auto* hand = engine.createObject("Paw", dog.object);
        if (c.box) hand->addComponent<eng::BoxCollider>();
        dog.input->CatHand = hand;
    }
    for (const char* op : {"AttackBegin", "AttackEnd"}) {
        // Cleared for each operation, so that a line logged by AttackBegin cannot satisfy the
        // check for AttackEnd.
        engine.log().clear();
        // The result of guarded tells whether the step ran to its end, which must be so exactly
        // when no log line is expected.
        bool ran = eng::guarded(dog.input, op, [&] { eng::callOperation(*dog.input, op, nullptr); });
        EXPECT_EQ(ran, c.logged == nullptr) << op;
        if (c.logged) {
            EXPECT_TRUE(engine.log().contains(c.logged)) << op;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Hand, HandFaults,
                         ::testing::Values(HandCase{"Unset", false, false, "missing CatHand"},
                                           HandCase{"WithoutBoxCollider", true, false,
                                                    "missing BoxCollider on CatHand Dog/Paw"},
                                           HandCase{"Complete", true, true, nullptr}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- tables

TEST_F(KitWorld, TheKitIsDrivenThroughItsTablesAsScenesAndEventListsDo) {
    Character dog = character(false);
    const eng::TypeInfo& input = eng::ThirdPersonInput::typeInfo();
    EXPECT_EQ(input.field("horizontalAxis")->get(*dog.input), "Horizontal");
    EXPECT_EQ(input.field("verticalAxis")->get(*dog.input), "Vertical");
    const eng::TypeInfo& motor = eng::ThirdPersonMotor::typeInfo();
    EXPECT_EQ(motor.field("walkByDefault")->get(*dog.motor), true);
    ASSERT_TRUE(eng::callOperation(*dog.motor, "Run", true));
    // Run(true) is seen through the table as walkByDefault turning false, so both routes reach the
    // same state.
    EXPECT_EQ(motor.field("walkByDefault")->get(*dog.motor), false);
    EXPECT_EQ(motor.field("isGrounded")->set, nullptr) << "read only";
    EXPECT_EQ(motor.field("isJumping")->set, nullptr) << "read only";
    // A negative speed is refused with an exception.
    EXPECT_THROW(motor.field("runSpeed")->set(*dog.motor, -1, eng::sceneResolver()), eng::ValueError);
}

}  // namespace
}  // namespace puppy_test
