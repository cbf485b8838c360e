/*
 * Checks the rotation maths and the scene tree built on it. The first half pins down which way
 * positive angles turn, the order in which Euler angles apply, and how a rotation is read back as
 * angles or made from a look direction. The second half builds a parent and child with simple
 * turns and a scale of 2, so that world and local values can be worked out by hand, and then moves
 * and reparents them. Rotations are mostly compared by what they do to directions, because
 * different quaternions or angles can describe the same turn.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::Quat;
using eng::Vec3;

::testing::AssertionResult near(Vec3 got, Vec3 want, float tol = 1e-4f) {
    // The tolerance is an absolute distance. Used on Euler angles it does not wrap, so 360 is not
    // near 0.
    if (Vec3::distance(got, want) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x
                                         << ", " << want.y << ", " << want.z << ")";
}

// The same turn, whichever of the two quaternions names it: the axes land in the same places.
::testing::AssertionResult sameTurn(Quat a, Quat b, float tol = 1e-4f) {
    // The result is the largest distance between where the two turns send the same axis, so one
    // axis out of place is enough to fail.
    float worst = 0;
    for (Vec3 axis : {Vec3::right(), Vec3::up(), Vec3::forward()})
        worst = std::max(worst, Vec3::distance(a * axis, b * axis));
    if (worst <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "an axis lands " << worst << " away";
}

// `euler` is in degrees and turns the direction `in` into `out`.
struct TurnCase {
    const char* name;
    Vec3 euler, in, out;
};
// The test library finds this by argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class Turns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Turns, FollowTheAxesAndTheEulerOrder) {
    const TurnCase& c = GetParam();
    EXPECT_TRUE(near(Quat::euler(c.euler) * c.in, c.out));
}

const Vec3 kForward{0, 0, 1}, kRight{1, 0, 0}, kUp{0, 1, 0};
// The angles apply z first, then x, then y. In XBeforeY, x takes forward to down and y leaves down
// alone; y first would end at right. In ZBeforeX, z takes right to up and x takes up to forward; x
// first would end at up. In ZBeforeY, z takes right to up and y leaves it there; y first would end
// at back. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Engine, Turns,
    ::testing::Values(TurnCase{"TurnAboutUpTakesForwardToRight", {0, 90, 0}, kForward, kRight},
                      TurnCase{"TurnAboutUpTakesRightToBack", {0, 90, 0}, kRight, {0, 0, -1}},
                      TurnCase{"SmallTurnAboutUpLeansForwardRight", {0, 30, 0}, kForward, {0.5f, 0, 0.8660254f}},
                      TurnCase{"TurnAboutRightTakesForwardDown", {90, 0, 0}, kForward, {0, -1, 0}},
                      TurnCase{"TurnAboutForwardTakesRightUp", {0, 0, 90}, kRight, kUp},
                      // Each pair tells the order apart: the other order would give another answer.
                      TurnCase{"XBeforeY", {90, 90, 0}, kForward, {0, -1, 0}},
                      TurnCase{"ZBeforeX", {90, 0, 90}, kRight, kForward},
                      TurnCase{"ZBeforeY", {0, 90, 90}, kRight, kUp}),
    [](const auto& p) { return std::string(p.param.name); });

struct ReadBackCase {
    Vec3 set, read;
};
void PrintTo(const ReadBackCase& c, std::ostream* os) {
    *os << "(" << c.set.x << ", " << c.set.y << ", " << c.set.z << ")";
}

class EulerReadBack : public ::testing::TestWithParam<ReadBackCase> {};

TEST_P(EulerReadBack, GivesEachAngleInZeroTo360) {
    // Angles are compared as plain numbers, so reading 360 where 0 is wanted fails.
    EXPECT_TRUE(near(Quat::euler(GetParam().set).eulerAngles(), GetParam().read, 0.01f));
}

// Negative angles come back with a turn added, as -90 does as 270, and 370 loses one to become 10.
// The tiny -1e-6 is the edge: adding 360 to it in float rounds to 360 itself, which is outside the
// range, so it must read as 0. With x at 90 or 270, y and z turn about the same line and many
// pairs fit; the expected answer puts the whole turn in y and leaves z at 0.
INSTANTIATE_TEST_SUITE_P(
    Engine, EulerReadBack,
    ::testing::Values(ReadBackCase{{0, 0, 0}, {0, 0, 0}}, ReadBackCase{{30, 45, 60}, {30, 45, 60}},
                      ReadBackCase{{0, -90, 0}, {0, 270, 0}}, ReadBackCase{{-30, 0, 0}, {330, 0, 0}},
                      ReadBackCase{{10, 370, -10}, {10, 10, 350}}, ReadBackCase{{0, 360, 0}, {0, 0, 0}},
                      ReadBackCase{{0, 0, -1e-6f}, {0, 0, 0}}, ReadBackCase{{0, 359.5f, 0}, {0, 359.5f, 0}},
                      ReadBackCase{{90, 30, 0}, {90, 30, 0}}, ReadBackCase{{-90, 30, 0}, {270, 30, 0}}));

// A level look with the world's up is a turn about y alone, worked out apart from the general
// case: it must be the same turn as one a hair off level, whichever way it faces.
TEST(LookRotation, ALevelLookIsTheTurnAboutUpThatFacesIt) {
    // The directions need not be unit length, as (3, 0, 4) shows. Those close to straight back are
    // near a half turn, where a small change of direction can flip the quaternion's sign.
    for (Vec3 d : {Vec3{0, 0, 1}, Vec3{0, 0, -1}, Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{3, 0, 4}, Vec3{-3, 0, -4},
                   Vec3{0.001f, 0, -1}, Vec3{-0.001f, 0, -1}, Vec3{1, 0, -0.999f}, Vec3{-2, 0, 0.5f}}) {
        Quat level = Quat::lookRotation(d);
        // The slight rise leads away from the level case while changing the turn by far less than
        // the tolerance.
        Quat offLevel = Quat::lookRotation(d + Vec3{0, 1e-4f, 0});
        // q and -q are the same turn, so only the size of the dot product matters.
        EXPECT_NEAR(std::fabs(Quat::dot(level, offLevel)), 1, 1e-6) << d.x << ", " << d.z;
        EXPECT_TRUE(near(level * Vec3::forward(), d.normalized())) << d.x << ", " << d.z;
        EXPECT_TRUE(near(level * Vec3::up(), Vec3::up())) << d.x << ", " << d.z;
        // The result must also be of unit length, or it would scale what it turns.
        EXPECT_NEAR(Quat::dot(level, level), 1, 1e-6) << d.x << ", " << d.z;
    }
}

TEST(EulerAngles, ReadBackNamesTheSameTurnEverywhere) {
    // The steps of x land on 90 and -90, where y and z cannot be told apart, as well as on angles
    // beyond them.
    for (float x = -180; x <= 180; x += 15)
        for (float y = -180; y <= 180; y += 30)
            for (float z = -180; z <= 180; z += 45) {
                Quat q = Quat::euler(x, y, z);
                Vec3 e = q.eulerAngles();
                for (float a : {e.x, e.y, e.z}) {
                    ASSERT_GE(a, 0) << x << " " << y << " " << z;
                    ASSERT_LT(a, 360) << x << " " << y << " " << z;
                }
                // The turns are compared rather than the angles, because the angles read back may
                // differ from those set: (120, 0, 0) is the same turn as (60, 180, 180).
                ASSERT_TRUE(sameTurn(Quat::euler(e), q, 1e-3f)) << x << " " << y << " " << z;
            }
}

// The parent stands at (1, 2, 3), turned 90 about up and scaled by 2, so its right is world -z and
// its forward is world x. The child sits one unit along the parent's right and is turned another
// 90. The tests' expected numbers all follow from this.
class Nodes : public puppy_test::EngineTest {
protected:
    Nodes() {
        parent = engine.createObject("Parent");
        child = engine.createObject("Child", parent);
        parent->node().setLocalPosition({1, 2, 3});
        parent->node().setLocalEulerAngles({0, 90, 0});
        parent->node().setLocalScale({2, 2, 2});
        child->node().setLocalPosition({1, 0, 0});
        child->node().setLocalEulerAngles({0, 90, 0});
    }
    eng::Node& p() { return parent->node(); }
    eng::Node& c() { return child->node(); }

    eng::GameObject* parent;
    eng::GameObject* child;
};

TEST_F(Nodes, WorldValuesComeThroughTheParents) {
    // Parent's right, scaled by 2, is world -z.
    EXPECT_TRUE(near(c().position(), {1, 2, 1}));
    // The two turns about up add: 90 + 90.
    EXPECT_TRUE(sameTurn(c().rotation(), Quat::euler(0, 180, 0)));
    EXPECT_TRUE(near(c().forward(), {0, 0, -1}));
    EXPECT_TRUE(near(c().lossyScale(), {2, 2, 2}));

    eng::GameObject* grandchild = engine.createObject("Grandchild", child);
    grandchild->node().setLocalPosition({0, 0, 1});
    // Child's forward is world -z, two units long through the parent's scale.
    EXPECT_TRUE(near(grandchild->node().position(), {1, 2, -1}));
}

TEST_F(Nodes, SettingWorldValuesKeepsTheParent) {
    c().setPosition({0, 0, 0});
    EXPECT_TRUE(near(c().position(), {0, 0, 0}));
    // The world offset from the parent is (-1, -2, -3). Along the parent's right (world -z) that
    // is 3, along up -2 and along its forward (world x) -1; halving for the scale gives (1.5, -1,
    // -0.5).
    EXPECT_TRUE(near(c().localPosition(), {1.5f, -1, -0.5f}));
    c().setRotation(Quat::identity());
    EXPECT_TRUE(sameTurn(c().rotation(), Quat::identity()));
    // To face as the world does, the child must undo the parent's 90, and -90 reads back as 270.
    EXPECT_TRUE(near(c().localEulerAngles(), {0, 270, 0}, 0.01f));
    EXPECT_TRUE(near(p().position(), {1, 2, 3}));
    EXPECT_EQ(c().parent(), &p());

    Vec3 world{4, -1, 7};
    // Going into the child's space and back must return the same point, through the parent's scale
    // as well as both positions.
    EXPECT_TRUE(near(c().transformPoint(c().inverseTransformPoint(world)), world));
}

struct Placement {
    Vec3 position, scale;
    Quat rotation;
};
// The braces fill the members in the order they are declared, so scale comes before rotation.
Placement placementOf(const eng::Node& n) { return {n.position(), n.lossyScale(), n.rotation()}; }

TEST_F(Nodes, ReparentingKeepsTheWorldPlacementUnlessToldNot) {
    eng::GameObject* other = engine.createObject("Other");
    other->node().setLocalPosition({0, 3, 0});
    other->node().setLocalEulerAngles({0, 0, 90});
    other->node().setLocalScale({0.5f, 0.5f, 0.5f});

    Placement before = placementOf(c());
    // The world placement is kept by default, so the local values have to change: a world scale of
    // 2 under a parent of 0.5 needs a local scale of 4.
    c().setParent(&other->node());
    EXPECT_EQ(child->parent(), other);
    EXPECT_TRUE(near(c().position(), before.position));
    EXPECT_TRUE(near(c().lossyScale(), before.scale));
    EXPECT_TRUE(sameTurn(c().rotation(), before.rotation));

    c().setParent(nullptr);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_NE(std::find(engine.roots().begin(), engine.roots().end(), child), engine.roots().end());
    EXPECT_TRUE(near(c().position(), before.position));
    // Without a parent, local and world values are the same.
    EXPECT_TRUE(near(c().localPosition(), before.position));

    Vec3 local = c().localPosition();
    // With false the local values stay and the world ones follow the new parent: local (1, 2, 1)
    // now lands at (3, 6, 1).
    c().setParent(&p(), false);
    EXPECT_TRUE(near(c().localPosition(), local));
    EXPECT_FALSE(near(c().position(), before.position));
}

// What keeps a copy of world poses asks whether a node moved since it last looked: a move of
// the node or of any parent counts, one of a sibling or a child does not, nor one before.
TEST_F(Nodes, ANodeKnowsWhetherItOrAParentMovedSinceAReading) {
    eng::GameObject* grandchild = engine.createObject("Grandchild", child);
    eng::GameObject* sibling = engine.createObject("Sibling", parent);
    struct Case {
        const char* name;
        std::function<void()> move;
        bool parentMoved, childMoved, grandchildMoved;
    };
    // The cases run one after another on the same objects, so each starts from wherever the last
    // one left them. Being given a new parent counts as a move even when the world placement is
    // kept.
    for (const Case& k : std::vector<Case>{
             {"nothing", [] {}, false, false, false},
             {"grandchild's position", [&] { grandchild->node().setLocalPosition({0, 1, 0}); }, false, false, true},
             {"child's world position", [&] { c().setPosition({5, 5, 5}); }, false, true, true},
             {"child's rotation", [&] { c().setRotation(Quat::euler(10, 0, 0)); }, false, true, true},
             {"child turned about itself", [&] { c().rotate({0, 30, 0}); }, false, true, true},
             {"parent's scale", [&] { p().setLocalScale({1, 1, 1}); }, true, true, true},
             {"parent's look", [&] { p().lookAt({9, 0, 9}); }, true, true, true},
             {"sibling's position", [&] { sibling->node().setLocalPosition({3, 0, 0}); }, false, false, false},
             {"child moved to the sibling, keeping its place",
              [&] { c().setParent(&sibling->node()); }, false, true, true},
             {"child moved to the sibling with its local values",
              [&] { c().setParent(&sibling->node(), false); }, false, true, true},
         }) {
        // Puts the child back under its parent after the cases that moved it away. This comes
        // before the reading, so it must not count as a move itself.
        c().setParent(&p());
        // The reading is taken from the class, not from one node, so a single number serves for
        // asking all three nodes below.
        const uint64_t reading = eng::Node::takeReading();
        k.move();
        EXPECT_EQ(p().movedSince(reading), k.parentMoved) << k.name;
        EXPECT_EQ(c().movedSince(reading), k.childMoved) << k.name;
        EXPECT_EQ(grandchild->node().movedSince(reading), k.grandchildMoved) << k.name;
        // Once read again, the move is behind the reader.
        const uint64_t later = eng::Node::takeReading();
        EXPECT_FALSE(grandchild->node().movedSince(later)) << k.name;
    }
}

TEST_F(Nodes, ReparentingUnderItsOwnDescendantIsRefused) {
    // The parent under its own child would make a ring with no root. The call leaves both links as
    // they were.
    p().setParent(&c());
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(child->parent(), parent);
}

TEST_F(Nodes, ReparentingUnderAHiddenObjectHidesInHierarchy) {
    eng::GameObject* hidden = engine.createObject("Hidden");
    hidden->setActive(false);
    c().setParent(&hidden->node());
    // The child's own switch is untouched; only the state that takes its parents into account
    // changes, and it recovers once the child is back under an active parent.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    c().setParent(&p());
    EXPECT_TRUE(child->activeInHierarchy());
}

}  // namespace
