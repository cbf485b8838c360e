/*
 * Drags a brush over the dog zone with pointer events and reads the slider to see when their
 * shapes overlap. A frame of overlap adds 0.01 to the slider, whether or not a drag is under way.
 * Moving the brush is a separate step that needs DragDrop enabled and a canvas, whose scale factor
 * turns pointer deltas into canvas units.
 */
#include <gtest/gtest.h>

#include "minigames/DragDrop.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"
#include "tests/unit/support/Fixture.h"

namespace puppy_test {
namespace {

using eng::PointerPhase;
using eng::Vec2;

// A canvas at scale factor 2 with the dog zone in the middle and a brush in its slot to the
// right, overlaps computed from the shapes.
class CareOverlay : public EngineTest {
protected:
    CareOverlay() {
        engine.service<eng::Physics>().setContactMode(eng::ContactMode::Computed);
        eng::GameObject* ui = object("UI");
        add<eng::Canvas>(ui)->scaleFactor = 2;
        eng::GameObject* dog = object("Dog", ui);
        dog->setTag("Dog");
        add<eng::UiRect>(dog);
        add<eng::BoxCollider2D>(dog)->size = {100, 100};
        eng::GameObject* progress = object("Progress", ui);
        // Starts hidden, so the first test can tell that dragging the brush onto the dog brings
        // the slider into view.
        progress->setActive(false);
        slider = add<eng::Slider>(progress);
        slot = object("Slot", ui);
        add<eng::UiRect>(slot)->anchoredPosition = {300, 0};
        brush = object("Brush", ui);
        rect = add<eng::UiRect>(brush);
        // The half widths 50 and 5 add up to 55, so at x = 300 the brush lies well clear of the
        // dog.
        rect->anchoredPosition = {300, 0};
        add<eng::CanvasGroup>(brush);
        add<eng::BoxCollider2D>(brush)->size = {10, 10};
        drag = add<DragDrop>(brush);
        drag->slot = slot;
        drag->slidebar = slider;
        drag->Checks = 1;
        write(*drag, "canvas", "UI");
    }
    void pointer(PointerPhase phase, Vec2 delta = {}) {
        eng::PointerEvent e;
        e.delta = delta;
        eng::deliverPointer(*brush, phase, e);
    }

    eng::GameObject* slot;
    eng::GameObject* brush;
    eng::UiRect* rect;
    eng::Slider* slider;
    DragDrop* drag;
};

TEST_F(CareOverlay, TheDraggedShapeFollowsTheFingerInCanvasUnitsAndLeavesWithIt) {
    frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    pointer(PointerPhase::BeginDrag);
    pointer(PointerPhase::Drag, {-300, 0});
    pointer(PointerPhase::Drag, {-300, 20});
    // Two moves of -300 at scale 2 are -150 each, from 300 to 0; the 20 in y becomes 10.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 10);
    frames(2);
    EXPECT_FLOAT_EQ(slider->value(), 0.02f);
    EXPECT_TRUE(slider->gameObject().activeSelf());
    pointer(PointerPhase::EndDrag);
    EXPECT_EQ(rect->anchoredPosition, (Vec2{300, 0}));
    frames(3);
    EXPECT_FLOAT_EQ(slider->value(), 0.02f);
}

TEST_F(CareOverlay, ADisabledItemIsNotDraggedButStillCountsWhereItLies) {
    drag->setEnabled(false);
    pointer(PointerPhase::BeginDrag);
    // At scale 2 this is -300, which would put the brush right on the dog if the disabled item
    // moved.
    pointer(PointerPhase::Drag, {-600, 0});
    EXPECT_EQ(rect->anchoredPosition, (Vec2{300, 0}));
    rect->anchoredPosition = {0, 0};
    frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.01f);
}

TEST_F(CareOverlay, AMissingCanvasStopsTheDragStepAndIsLogged) {
    write(*drag, "canvas", nullptr);
    pointer(PointerPhase::BeginDrag);
    pointer(PointerPhase::Drag, {-600, 0});
    EXPECT_EQ(rect->anchoredPosition, (Vec2{300, 0}));
    // The fault is logged with the component and the object's path rather than thrown out of
    // deliverPointer().
    EXPECT_TRUE(logHas("DragDrop on UI/Brush")) << logText();
    pointer(PointerPhase::EndDrag);
    // EndDrag does not need the canvas: it still restores full alpha.
    EXPECT_FLOAT_EQ(brush->requireComponent<eng::CanvasGroup>().alpha, 1);
}

}  // namespace
}  // namespace puppy_test
