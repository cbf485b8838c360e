/*
 * Checks 2D overlaps at two levels. The first tests call placeShape, which brings a collider into
 * the space of its canvas, and then compare two placed shapes with overlaps, with no frame run.
 * The later ones switch the world to computed mode, let a frame find the overlaps and read from
 * the trace what the probes heard. There, onOverlap2D is repeated on each step while the shapes
 * overlap, and one onOverlap2DExit follows when they part or a side drops out.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Overlaps2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "tests/unit/physics/PhysicsWorld.h"

namespace puppy_test {
namespace {

using eng::Vec2;
using Lines = std::vector<std::string>;

// ---------------------------------------------------------------- shapes in canvas space

enum class Kind { Box, Circle };

struct ShapeSpec {
    Kind kind;
    Vec2 at;      // the collider object's anchored position
    Vec2 extent;  // box size, or {radius, radius}
};

struct ShapeCase {
    const char* name;
    ShapeSpec a, b;
    bool overlap;
};

class ShapeOverlap : public PhysicsWorld, public ::testing::WithParamInterface<ShapeCase> {
protected:
    // Places the shape through the UiRect's anchored position under the canvas. A circle reads its
    // radius from extent.x alone, so the second number of its extent has no effect.
    eng::Collider2D* build(const std::string& name, const ShapeSpec& s, eng::GameObject* parent) {
        eng::GameObject* o = object(name, parent);
        add<eng::UiRect>(o)->anchoredPosition = s.at;
        if (s.kind == Kind::Circle) {
            auto* c = add<eng::CircleCollider2D>(o);
            c->radius = s.extent.x;
            return c;
        }
        auto* c = add<eng::BoxCollider2D>(o);
        c->size = s.extent;
        return c;
    }
};

std::string shapeCaseName(const ::testing::TestParamInfo<ShapeCase>& p) { return p.param.name; }

TEST_P(ShapeOverlap, TellsOverlapFromContact) {
    const ShapeCase& c = GetParam();
    eng::GameObject* canvas = object("Canvas");
    add<eng::Canvas>(canvas);
    eng::Shape2D a = eng::placeShape(*build("A", c.a, canvas));
    eng::Shape2D b = eng::placeShape(*build("B", c.b, canvas));
    EXPECT_EQ(eng::overlaps(a, b), c.overlap);
    EXPECT_EQ(eng::overlaps(b, a), c.overlap);
}

// Boxes are centred on their position, so a 10 by 10 box at 0 reaches to 5. In BoxesCrossing the
// second spans x from 4 to 14 and y from 3 to 5, and so crosses. BoxEdgesTouching has both edges
// at x = 5 and does not count: bare contact is no overlap. CirclesCrossing is 8.49 apart with
// radii adding to 9. CircleOnABoxSide reaches back to x = 4, inside the box.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeOverlap,
    ::testing::Values(
        ShapeCase{"BoxesCrossing", {Kind::Box, {0, 0}, {10, 10}}, {Kind::Box, {9, 4}, {10, 2}}, true},
        ShapeCase{"BoxesApartOnOneAxis", {Kind::Box, {0, 0}, {10, 10}}, {Kind::Box, {2, 11}, {10, 10}}, false},
        ShapeCase{"BoxEdgesTouching", {Kind::Box, {0, 0}, {10, 10}}, {Kind::Box, {10, 0}, {10, 10}}, false},
        ShapeCase{"CirclesCrossing", {Kind::Circle, {0, 0}, {5, 5}}, {Kind::Circle, {6, 6}, {4, 4}}, true},
        // 8.6 apart, radii adding to 8: their boxes would cross.
        ShapeCase{
            "CirclesApartOnTheDiagonal", {Kind::Circle, {0, 0}, {4, 4}}, {Kind::Circle, {6.1f, 6.1f}, {4, 4}}, false},
        ShapeCase{"CircleOnABoxSide", {Kind::Box, {0, 0}, {10, 10}}, {Kind::Circle, {7, 0}, {3, 3}}, true},
        // Within radius of both sides' lines, but 4.24 from the corner.
        ShapeCase{"CircleOffABoxCorner", {Kind::Box, {0, 0}, {10, 10}}, {Kind::Circle, {8, 8}, {4, 4}}, false},
        ShapeCase{"CircleInsideABox", {Kind::Box, {0, 0}, {100, 100}}, {Kind::Circle, {10, -10}, {1, 1}}, true}),
    shapeCaseName);

class CanvasSpace : public PhysicsWorld {
protected:
    eng::GameObject* rect(const std::string& name, eng::GameObject* parent, Vec2 at) {
        eng::GameObject* o = object(name, parent);
        add<eng::UiRect>(o)->anchoredPosition = at;
        return o;
    }
};

// The group lies between the panel and the item with no rect, so its scale counts but it adds no
// offset. The canvas's own offset of 1000 must not show in the result.
TEST_F(CanvasSpace, ParentsMoveAndScaleWhatLiesBelowThemUpToTheCanvas) {
    eng::GameObject* canvas = rect("Canvas", nullptr, {1000, 1000});  // the canvas's own rect places nothing
    add<eng::Canvas>(canvas);
    eng::GameObject* panel = rect("Panel", canvas, {100, 0});
    panel->node().setLocalScale({2, 3, 1});
    eng::GameObject* group = object("Group", panel);  // no rect: scales only
    group->node().setLocalScale({0.5f, 1, 1});
    eng::GameObject* item = rect("Item", group, {10, 10});
    auto* box = add<eng::BoxCollider2D>(item);
    box->size = {4, 2};

    eng::Shape2D s = eng::placeShape(*box);
    EXPECT_EQ(s.canvas, canvas);
    EXPECT_FLOAT_EQ(s.center.x, 110);  // 100 + 2 * 0.5 * 10
    EXPECT_FLOAT_EQ(s.center.y, 30);   // 0 + 3 * 10
    // Half of 4, times the x scale 2 * 0.5, gives 2; half of 2, times the y scale 3, gives 3.
    EXPECT_FLOAT_EQ(s.half.x, 2);
    EXPECT_FLOAT_EQ(s.half.y, 3);
}

TEST_F(CanvasSpace, ShapesOnTwoCanvasesNeverMeet) {
    eng::Shape2D placed[2];
    for (int i = 0; i < 2; ++i) {
        eng::GameObject* canvas = object("Canvas" + std::to_string(i));
        add<eng::Canvas>(canvas);
        placed[i] = eng::placeShape(*add<eng::BoxCollider2D>(rect("Item", canvas, {0, 0})));
    }
    EXPECT_FALSE(eng::overlaps(placed[0], placed[1]));
}

// ---------------------------------------------------------------- overlaps found each step

// An item and a zone on one canvas, a probe on each; the item starts on the zone.
class ComputedOverlaps : public PhysicsWorld {
protected:
    // The base constructor has set injected mode; this one runs after it and turns on computed
    // mode. The zone covers x from 80 to 120, and the item, with radius 5 at 110, lies wholly
    // inside.
    ComputedOverlaps() {
        physics().setContactMode(eng::ContactMode::Computed);
        canvas = object("Canvas");
        add<eng::Canvas>(canvas);
        zone = object("Zone", canvas);
        add<eng::UiRect>(zone)->anchoredPosition = {100, 0};
        add<eng::BoxCollider2D>(zone)->size = {40, 40};
        add<ContactProbe>(zone);
        item = object("Item", canvas);
        itemRect = add<eng::UiRect>(item);
        itemRect->anchoredPosition = {110, 0};
        itemShape = add<eng::CircleCollider2D>(item);
        itemShape->radius = 5;
        add<ContactProbe>(item);
    }
    // Clears first, so the result holds what one frame produced; lines from a delivery made before
    // the call are dropped.
    Lines step() {
        trace().clear();
        frames(1);
        return trace();
    }

    eng::GameObject* canvas;
    eng::GameObject* zone;
    eng::GameObject* item;
    eng::UiRect* itemRect;
    eng::CircleCollider2D* itemShape;
};

// Overlaps have no separate enter: the first step and the later ones give the same two lines.
const Lines kStay{"Zone overlap Item", "Item overlap Zone"};
const Lines kExit{"Zone overlapExit Item", "Item overlapExit Zone"};

TEST_F(ComputedOverlaps, StayEveryStepWhileOverlappingThenOneExit) {
    EXPECT_EQ(step(), kStay);
    EXPECT_EQ(step(), kStay);
    EXPECT_EQ(physics().deliverOverlap2D(*item, *zone, false), true);  // injected on top: the same pair
    // At 200 the circle's near edge is 195, well past the zone's 120. The exit comes once, with
    // the zone first as before, although the injected call named the item first.
    itemRect->anchoredPosition = {200, 0};
    EXPECT_EQ(step(), kExit);
    EXPECT_EQ(step(), Lines{});
    itemRect->anchoredPosition = {100, 0};
    EXPECT_EQ(step(), kStay);
}

TEST_F(ComputedOverlaps, NoStepRunsWithoutTheSimulationTime) {
    engine.setTimeScale(0);
    EXPECT_EQ(step(), Lines{});
}

// The item keeps its own 110 under the new parent, so it sits at 500 + 110 = 610 and misses, then
// at -10 + 110 = 100, the middle of the zone.
TEST_F(ComputedOverlaps, AParentsRectMovesTheShape) {
    eng::GameObject* holder = object("Holder", canvas);
    add<eng::UiRect>(holder)->anchoredPosition = {500, 0};
    item->node().setParent(&holder->node());
    EXPECT_EQ(step(), Lines{});
    holder->requireComponent<eng::UiRect>().anchoredPosition = {-10, 0};
    EXPECT_EQ(step(), kStay);
}

// Each way a side stops taking part: the exit reaches both at once, and no stay follows.
enum class Way { ColliderDisabled, ItemHidden, ZoneHidden };

class LeavingOverlap : public ComputedOverlaps, public ::testing::WithParamInterface<Way> {
protected:
    void setOn(bool on) {
        switch (GetParam()) {
            case Way::ColliderDisabled:
                itemShape->setEnabled(on);
                break;
            case Way::ItemHidden:
                item->setActive(on);
                break;
            case Way::ZoneHidden:
                zone->setActive(on);
                break;
        }
    }
};

// The trace is read before the next frame, so the exit has to come from the setter itself. The
// empty step after it shows that it is not sent again.
TEST_P(LeavingOverlap, ExitsAtOnceAndComesBackWhenOnAgain) {
    ASSERT_EQ(step(), kStay);
    trace().clear();
    setOn(false);
    EXPECT_EQ(trace(), kExit);
    EXPECT_EQ(step(), Lines{});
    setOn(true);
    EXPECT_EQ(step(), kStay);
}

// Indexed by the enumerator's value, so the names must stay in the order of Way.
std::string wayName(const ::testing::TestParamInfo<Way>& p) {
    const char* names[] = {"ColliderDisabled", "ItemHidden", "ZoneHidden"};
    return names[int(p.param)];
}

INSTANTIATE_TEST_SUITE_P(Cases, LeavingOverlap,
                         ::testing::Values(Way::ColliderDisabled, Way::ItemHidden, Way::ZoneHidden), wayName);

TEST_F(ComputedOverlaps, ADestroyedSideExitsAndIsForgotten) {
    ASSERT_EQ(step(), kStay);
    engine.destroy(zone);
    EXPECT_EQ(step(), Lines{"Item overlapExit Zone"});  // the zone's own probe reads as gone
    EXPECT_EQ(step(), Lines{});
}

TEST_F(ComputedOverlaps, InjectedModeFindsNothing) {
    physics().setContactMode(eng::ContactMode::Injected);
    EXPECT_EQ(step(), Lines{});
    EXPECT_TRUE(physics().deliverOverlap2D(*zone, *item, false));
    EXPECT_EQ(trace(), kStay);
}

// The item and the other object are 600 apart. The injected pair is remembered like a found one,
// and the next step, finding no overlap, ends it with an exit to both.
TEST_F(ComputedOverlaps, AnInjectedOverlapTheShapesDoNotBearEndsOnTheNextStep) {
    itemRect->anchoredPosition = {300, 0};
    eng::GameObject* other = object("Other", canvas);
    add<eng::UiRect>(other)->anchoredPosition = {-300, 0};
    add<eng::BoxCollider2D>(other);
    add<ContactProbe>(other);
    ASSERT_TRUE(physics().deliverOverlap2D(*item, *other, false));
    EXPECT_EQ(step(), (Lines{"Item overlapExit Other", "Other overlapExit Item"}));
    EXPECT_EQ(step(), Lines{});
}

}  // namespace
}  // namespace puppy_test
