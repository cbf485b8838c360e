/*
 * Checks how deliverPointer hands one pointer event to the components of one object. Each phase
 * goes to the handler of its own name, and the result tells whether any component took it. The
 * probes record what they receive, so the tests can tell a skipped component from one that was
 * called with the wrong event. Disabled, hidden and destroyed handlers get nothing, a handler that
 * throws does not stop the next one, and one that hides its object ends the delivery.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/PointerEvent.h"
#include "tests/unit/support/Fixture.h"

namespace {
using namespace eng;

// Holds copies of the event's values, so a record stays usable after the event is gone; dragged is
// compared by address.
struct Heard {
    PointerPhase phase;
    Vec2 delta;
    GameObject* dragged;
    friend bool operator==(const Heard&, const Heard&) = default;
};

// A drag item: handles all five pointer events.
class UiDragProbe : public Component {
    ENG_COMPONENT(UiDragProbe)
    std::vector<Heard> heard;
    bool hideOnDrag = false;
    void onPointerDown(const PointerEvent& e) { hear(PointerPhase::Down, e); }
    void onBeginDrag(const PointerEvent& e) { hear(PointerPhase::BeginDrag, e); }
    void onDrag(const PointerEvent& e) {
        // Recorded before the object is hidden, so the call that ends the delivery still shows up.
        hear(PointerPhase::Drag, e);
        if (hideOnDrag) gameObject().setActive(false);
    }
    void onEndDrag(const PointerEvent& e) { hear(PointerPhase::EndDrag, e); }
    void onDrop(const PointerEvent& e) { hear(PointerPhase::Drop, e); }

private:
    // The phase comes from the handler that ran, not from the event, so an event routed to the
    // wrong handler would be noticed.
    void hear(PointerPhase p, const PointerEvent& e) { heard.push_back({p, e.delta, e.dragged}); }
};
// The table stays empty: pointer handlers are reached without being registered as operations.
ENG_DESCRIBE(UiDragProbe, t) {}

// A slot: takes drops only.
class UiDropProbe : public Component {
    ENG_COMPONENT(UiDropProbe)
    std::vector<GameObject*> dropped;
    void onDrop(const PointerEvent& e) { dropped.push_back(e.dragged); }
};
ENG_DESCRIBE(UiDropProbe, t) {}

// Throws from its drag handler, to put a fault in front of a working component.
class UiFaultyDragProbe : public Component {
    ENG_COMPONENT(UiFaultyDragProbe)
    void onDrag(const PointerEvent&) { throwMissing("UiRect"); }
};
ENG_DESCRIBE(UiFaultyDragProbe, t) {}

class PointerTest : public puppy_test::EngineTest {
protected:
    GameObject* overlay = nullptr;
    // Gives the items a common parent, which is why the logged path reads Overlay/Cotton.
    void SetUp() override { overlay = engine.createObject("Overlay"); }
    GameObject* item(const char* name) { return engine.createObject(name, overlay); }
};

TEST_F(PointerTest, EachPhaseReachesItsOwnHandlerWithTheEvent) {
    GameObject* cotton = item("Cotton");
    auto* probe = cotton->addComponent<UiDragProbe>();
    const PointerPhase phases[] = {PointerPhase::Down, PointerPhase::BeginDrag, PointerPhase::Drag,
                                   PointerPhase::EndDrag, PointerPhase::Drop};
    std::vector<Heard> expected;
    // Each phase gets its own delta, from (1, -1) for Down to (5, -5) for Drop, so a stale or
    // swapped event fails the comparison.
    float dx = 1;
    for (PointerPhase p : phases) {
        PointerEvent e{.position = {100, 200}, .delta = {dx, -dx}, .dragged = nullptr};
        EXPECT_TRUE(deliverPointer(*cotton, p, e));
        expected.push_back({p, e.delta, nullptr});
        dx += 1;
    }
    EXPECT_EQ(probe->heard, expected);
}

TEST_F(PointerTest, ObjectWithoutTheHandlerTakesNothing) {
    GameObject* slot = item("Slot");
    auto* drops = slot->addComponent<UiDropProbe>();
    // The slot has a component, but none with a drag handler, so the event counts as not taken.
    EXPECT_FALSE(deliverPointer(*slot, PointerPhase::Drag, {}));
    EXPECT_FALSE(deliverPointer(*item("Empty"), PointerPhase::Drop, {}));
    EXPECT_TRUE(deliverPointer(*slot, PointerPhase::Drop, {}));
    EXPECT_EQ(drops->dropped.size(), 1u);
}

struct Unreachable {
    const char* name;
    // Takes the engine as well, because the destroying cases have to go through it.
    std::function<void(Engine&, GameObject& itemObject, Component& probe)> arrange;
};

TEST_F(PointerTest, NothingReachesADisabledOrHiddenOrDestroyedHandler) {
    const Unreachable cases[] = {
        {"component disabled", [](Engine&, GameObject&, Component& c) { c.setEnabled(false); }},
        {"object hidden", [](Engine&, GameObject& o, Component&) { o.setActive(false); }},
        {"parent hidden", [](Engine&, GameObject& o, Component&) { o.parent()->setActive(false); }},
        {"component destroyed", [](Engine& e, GameObject&, Component& c) { e.destroy(&c); }},
        {"object destroyed", [](Engine& e, GameObject& o, Component&) { e.destroy(&o); }},
    };
    for (const Unreachable& u : cases) {
        SCOPED_TRACE(u.name);
        // A new parent for each case, since the previous one may have been left hidden.
        GameObject* parent = item("Holder");
        GameObject* bandage = engine.createObject("Bandage", parent);
        auto* probe = bandage->addComponent<UiDragProbe>();
        u.arrange(engine, *bandage, *probe);
        // Tries all five phases, so no single handler can escape the check.
        for (PointerPhase p : {PointerPhase::Down, PointerPhase::BeginDrag, PointerPhase::Drag, PointerPhase::EndDrag,
                               PointerPhase::Drop})
            EXPECT_FALSE(deliverPointer(*bandage, p, {}));
        EXPECT_TRUE(probe->heard.empty());
    }
}

TEST_F(PointerTest, DisabledHandlerIsSkippedUntilEnabledAgain) {
    // The bandage is locked by disabling its drag component until the cotton is done.
    GameObject* bandage = item("Bandage");
    auto* locked = bandage->addComponent<UiDragProbe>();
    // A second probe of the same type on the same object shows that the skip applies to one
    // component, not to its type or object.
    auto* other = bandage->addComponent<UiDragProbe>();
    locked->setEnabled(false);

    // True although the locked probe was passed over, because the other one took the event.
    EXPECT_TRUE(deliverPointer(*bandage, PointerPhase::BeginDrag, {}));
    EXPECT_TRUE(locked->heard.empty());
    EXPECT_EQ(other->heard.size(), 1u);

    locked->setEnabled(true);
    EXPECT_TRUE(deliverPointer(*bandage, PointerPhase::BeginDrag, {}));
    // One and not two: the event missed while disabled is not kept and delivered later.
    EXPECT_EQ(locked->heard.size(), 1u);
}

TEST_F(PointerTest, DropCarriesTheDraggedItemToTheTargetOnly) {
    GameObject* cotton = item("Cotton");
    auto* dragged = cotton->addComponent<UiDragProbe>();
    GameObject* slot = item("CottonSlot");
    auto* drops = slot->addComponent<UiDropProbe>();

    EXPECT_TRUE(deliverPointer(*slot, PointerPhase::Drop, {.position = {5, 5}, .delta = {}, .dragged = cotton}));
    EXPECT_EQ(drops->dropped, std::vector<GameObject*>{cotton});
    // This probe has a drop handler too, so its empty record shows that the dragged item is not
    // told of the drop.
    EXPECT_TRUE(dragged->heard.empty());
}

TEST_F(PointerTest, FaultInOneHandlerDoesNotStopTheNext) {
    GameObject* cotton = item("Cotton");
    // Added before the working probe on purpose: in the other order the fault would come too late
    // to stop anything.
    cotton->addComponent<UiFaultyDragProbe>();
    auto* probe = cotton->addComponent<UiDragProbe>();

    EXPECT_TRUE(deliverPointer(*cotton, PointerPhase::Drag, {.position = {}, .delta = {3, 4}, .dragged = nullptr}));
    ASSERT_EQ(probe->heard.size(), 1u);
    EXPECT_EQ(probe->heard[0].delta, (Vec2{3, 4}));
    // The log line names the component, its object's path, the phase and the fault.
    EXPECT_TRUE(engine.log().contains("UiFaultyDragProbe on Overlay/Cotton: drag: missing UiRect"));
}

TEST_F(PointerTest, HandlerThatHidesItsObjectEndsTheDelivery) {
    GameObject* cotton = item("Cotton");
    auto* first = cotton->addComponent<UiDragProbe>();
    // Only the first probe hides the object; the second would have recorded the drag if delivery
    // had gone on.
    first->hideOnDrag = true;
    auto* second = cotton->addComponent<UiDragProbe>();

    // Still true, since the first handler took the event before delivery ended.
    EXPECT_TRUE(deliverPointer(*cotton, PointerPhase::Drag, {}));
    EXPECT_EQ(first->heard.size(), 1u);
    EXPECT_TRUE(second->heard.empty());
}

}  // namespace
