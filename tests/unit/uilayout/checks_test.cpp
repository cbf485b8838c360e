// What a tester reads off the layout: controls hidden under panels, and text that does not fit.
#include <gtest/gtest.h>

#include <functional>

#include "platform/anim/Animator.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiRect.h"
#include "platform/uilayout/UiChecks.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::GameObject;

// Stands for an item that a drag can start on, which the checks list as a control when something
// covers it. The handler is empty because no test here sends a pointer event.
class CheckDragProbe : public eng::Component {
    ENG_COMPONENT(CheckDragProbe)
    void onBeginDrag(const eng::PointerEvent&) {}
};
ENG_DESCRIBE(CheckDragProbe, t) {}

// The counterpart that only takes drops: such an object must stay off the list even with something
// lying on it.
class CheckDropProbe : public eng::Component {
    ENG_COMPONENT(CheckDropProbe)
    void onDrop(const eng::PointerEvent&) {}
};
ENG_DESCRIBE(CheckDropProbe, t) {}

// Builds the UI of one case on a canvas of its own.
struct Ui {
    eng::Engine& engine;
    // Null until the first fresh(), so each test calls that before it places anything.
    GameObject* canvas = nullptr;

    // Starts a case from an empty canvas. The old one is destroyed with what hangs under it, and
    // the flush comes before the new canvas is made so that nothing of the last case is left in
    // the next layout.
    void fresh() {
        if (canvas) engine.destroy(canvas);
        engine.flushEndOfFrame();
        canvas = engine.createObject("UI");
        canvas->addComponent<eng::Canvas>();
    }
    GameObject* object(const std::string& name, GameObject* parent) { return engine.createObject(name, parent); }
    // Gives the object a rectangle of fixed place and size. Things made with object() alone have
    // no UiRect and leave their extent to the layout: a backdrop made that way still reaches over
    // the button, and a panel made that way grows with its text.
    GameObject* placed(const std::string& name, eng::Vec2 at, eng::Vec2 size, GameObject* parent) {
        GameObject* o = object(name, parent);
        auto* r = o->addComponent<eng::UiRect>();
        r->anchoredPosition = at;
        r->size = size;
        return o;
    }
    GameObject* button(const std::string& name, eng::Vec2 at, GameObject* parent) {
        GameObject* o = placed(name, at, {160, 60}, parent);
        o->addComponent<eng::Button>();
        return o;
    }
    // A card of `size` around `at`: a placed rectangle holding a line.
    GameObject* card(const std::string& name, eng::Vec2 at, eng::Vec2 size, GameObject* parent) {
        GameObject* o = placed(name, at, size, parent);
        // The line goes on a child, and this is what makes the rectangle a card. Text put on the
        // placed object itself is a loose label, which the checks do not count as hiding anything.
        object("Line", o)->addComponent<eng::RichText>()->text = "Hello";
        return o;
    }
    eng::CanvasGroup* group(GameObject* o) { return o->addComponent<eng::CanvasGroup>(); }
    eng::RichText* rich(GameObject* o) { return o->addComponent<eng::RichText>(); }
    eng::Image* image(GameObject* o) { return o->addComponent<eng::Image>(); }
    eng::RichText* label(const std::string& name, eng::Vec2 at, eng::Vec2 size, const std::string& text) {
        auto* t = placed(name, at, size, canvas)->addComponent<eng::RichText>();
        t->text = text;
        return t;
    }
};

std::vector<std::string> names(const std::vector<const eng::UiBox*>& boxes) {
    std::vector<std::string> out;
    for (const eng::UiBox* b : boxes) out.push_back(b->object->name());
    return out;
}

class Checks : public puppy_test::EngineTest {
protected:
    std::vector<std::string> covered() {
        // The boxes are pointers and the layout is a temporary that lasts to the end of this
        // statement, so the names are copied out within it. Each call lays the scene out anew,
        // which is why these tests can change an object and check again without running a frame.
        return names(eng::coveredControls(eng::layoutCanvases(engine, kCanvas, false)));
    }
    std::vector<std::string> overflowing() {
        return names(eng::overflowingTexts(eng::layoutCanvases(engine, kCanvas, false)));
    }
    static constexpr glm::vec2 kCanvas{eng::kCanvasWidth, eng::kCanvasHeight};
    // Holds a reference to the base fixture's engine, which is built before this member and
    // outlives it.
    Ui ui{engine};
};

using Names = std::vector<std::string>;

// One fixture each: a button at (-300, 300) and something drawn near it.
TEST_F(Checks, AControlIsCoveredOnlyByWhatHidesItOrTakesItsTap) {
    struct Case {
        const char* what;
        std::function<void(Ui&, GameObject* button)> arrange;
        // The whole list expected, not just a name to look for: a control listed by mistake fails
        // the case as well.
        Names covered;
    };
    std::vector<Case> cases = {
        {"a card drawn after it",
         [](Ui& t, GameObject*) {
             t.card("Card", {-300, 300}, {400, 200}, t.canvas);
         },
         {"Go"}},
        {"a card drawn before it",
         [](Ui& t, GameObject* b) {
             // Go is made before the case is arranged, so a new card would be drawn after it.
             // Taking the button off the canvas and putting it back moves it behind the card in
             // the order of children, and so on top.
             t.card("Card", {-300, 300}, {400, 200}, t.canvas);
             b->node().setParent(nullptr);  // back on last
             b->node().setParent(&t.canvas->node());
         },
         {}},
        {"a card beside it",
         [](Ui& t, GameObject*) {
             t.card("Card", {300, 300}, {400, 200}, t.canvas);
         },
         {}},
        {"a hidden card",
         [](Ui& t, GameObject*) {
             t.card("Card", {-300, 300}, {400, 200}, t.canvas)->setActive(false);
         },
         {}},
        {"a card that lets taps through but is seen",
         [](Ui& t, GameObject*) {
             // Sight alone is enough: a tap would reach the button, but the player cannot see it
             // under the card.
             t.group(t.card("Card", {-300, 300}, {400, 200}, t.canvas))->blocksRaycasts = false;
         },
         {"Go"}},
        {"a card faded out that lets taps through",
         [](Ui& t, GameObject*) {
             // With neither sight nor tap in the way, nothing is left to cover the button. Each of
             // the two settings alone, in the cases before and after this one, still leaves it
             // covered.
             auto* g = t.group(t.card("Card", {-300, 300}, {400, 200}, t.canvas));
             g->alpha = 0;
             g->blocksRaycasts = false;
         },
         {}},
        {"a card faded out that still takes the tap",
         [](Ui& t, GameObject*) {
             t.group(t.card("Card", {-300, 300}, {400, 200}, t.canvas))->alpha = 0;
         },
         {"Go"}},
        {"another button over its centre",
         [](Ui& t, GameObject*) {
             // Only Go is listed: the other button is drawn later and lies on top.
             t.button("Other", {-300, 300}, t.canvas);
         },
         {"Go"}},
        {"a button over its edge only",
         [](Ui& t, GameObject*) {
             // The two centres are 150 apart and each button is 160 wide, so they overlap by a
             // strip of 10. Go's centre is 80 from its edge and stays free, which is what counts.
             t.button("Other", {-150, 300}, t.canvas);
         },
         {}},
        {"a loose label over it",
         [](Ui& t, GameObject*) {
             t.rich(t.placed("Label", {-300, 300}, {200, 40}, t.canvas))->text = "3 left";
         },
         {}},
        {"a dimming veil that lets taps through",
         [](Ui& t, GameObject*) {
             GameObject* fades = t.object("Fades", t.canvas);
             // The group above the image lets taps through, so these two cases turn on the
             // colour's alpha alone: at 0.55 the button still shows through, at 1 it does not.
             t.group(fades)->blocksRaycasts = false;
             t.image(t.object("Veil", fades))->color = {0, 0, 0, 0.55f};
         },
         {}},
        {"a black backdrop that lets taps through",
         [](Ui& t, GameObject*) {
             GameObject* fades = t.object("Fades", t.canvas);
             t.group(fades)->blocksRaycasts = false;
             t.image(t.object("Black", fades))->color = {0, 0, 0, 1};
         },
         {"Go"}},
        {"its own picture (a lock)",
         [](Ui& t, GameObject* b) {
             // The lock is a child of the button, and what a control carries itself does not cover
             // it, though it is drawn later and at the same place.
             t.image(t.placed("Lock", {0, 0}, {0, 0}, b));
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.fresh();
        // The button comes first so that whatever the case adds to the canvas is drawn over it.
        GameObject* go = ui.button("Go", {-300, 300}, ui.canvas);
        c.arrange(ui, go);
        EXPECT_EQ(covered(), c.covered);
    }
}

TEST_F(Checks, OnlyControlsAPlayerCouldPressAreListed) {
    ui.fresh();
    GameObject* off = ui.button("Off", {-300, 300}, ui.canvas);
    off->getComponent<eng::Button>()->interactable = false;
    GameObject* faded = ui.button("Faded", {300, 300}, ui.canvas);
    // The group sits on the button itself. It still takes taps, but a button that cannot be seen
    // is no loss when a card lies over it.
    faded->addComponent<eng::CanvasGroup>()->alpha = 0;
    ui.card("Over", {-300, 300}, {400, 200}, ui.canvas);
    ui.card("Over2", {300, 300}, {400, 200}, ui.canvas);
    EXPECT_EQ(covered(), Names{});
    // The card has been over this button all along; only now is it a control that could be
    // pressed. Faded lies under its own card still and stays off the list.
    off->getComponent<eng::Button>()->interactable = true;
    EXPECT_EQ(covered(), Names{"Off"});
}

// A drag item is taken hold of; the slot it lies in only takes drops, and is under it by design.
TEST_F(Checks, ADragItemCanBeCoveredButTheSlotUnderItsItemIsNot) {
    ui.fresh();
    ui.placed("Slot", {300, 300}, {100, 80}, ui.canvas)->addComponent<CheckDropProbe>();
    // Same centre as the slot and a little smaller, 80 by 60 in 100 by 80, so it covers the slot's
    // centre the way a card would cover a button's.
    GameObject* item = ui.placed("Cotton", {300, 300}, {80, 60}, ui.canvas);
    item->addComponent<eng::Image>();
    item->addComponent<CheckDragProbe>();
    EXPECT_EQ(covered(), Names{});
    // The card now lies over both, yet the item alone is listed: the slot is left out whatever
    // covers it.
    ui.card("Card", {300, 300}, {300, 200}, ui.canvas);
    EXPECT_EQ(covered(), (Names{"Cotton"}));
}

// What lies over a place of the scene: each case draws its thing where a card would be, and the
// place looked at is that card's middle.
TEST_F(Checks, APlaceOfTheSceneIsHiddenOnlyByWhatIsDrawnOverItWithSomeAlpha) {
    ui.fresh();
    ui.card("Probe", {-300, 300}, {400, 200}, ui.canvas);
    const eng::UiLayout probe = eng::layoutCanvases(engine, kCanvas, false);
    // The probe card is alone on the canvas, so its box is the first. Only the point is kept,
    // because the boxes refer to objects that the next fresh() destroys; the point holds for later
    // cases since they are laid out on the same canvas size.
    const glm::vec2 place = probe.boxes.front().center();
    struct Case {
        const char* what;
        std::function<void(Ui&)> arrange;
        Names over;
    };
    // Taps play no part here, unlike in the test of covered buttons: the card at alpha 0 would
    // still take one, yet it is not over the place. A see-through veil at 0.55 is not listed
    // either, while the black one at 1 is. A card is reported by its rectangle's name, not by its
    // line's.
    std::vector<Case> cases = {
        {"a card", [](Ui& t) { t.card("Card", {-300, 300}, {400, 200}, t.canvas); }, {"Card"}},
        {"a card beside it", [](Ui& t) { t.card("Card", {300, 300}, {400, 200}, t.canvas); }, {}},
        {"a hidden card", [](Ui& t) { t.card("Card", {-300, 300}, {400, 200}, t.canvas)->setActive(false); }, {}},
        {"a card faded out", [](Ui& t) { t.group(t.card("Card", {-300, 300}, {400, 200}, t.canvas))->alpha = 0; }, {}},
        {"a button", [](Ui& t) { t.button("Go", {-300, 300}, t.canvas); }, {"Go"}},
        {"a loose label",
         [](Ui& t) { t.rich(t.placed("Label", {-300, 300}, {400, 200}, t.canvas))->text = "Knocks left: 3"; }, {}},
        {"a dimming veil",
         [](Ui& t) { t.image(t.object("Veil", t.canvas))->color = {0, 0, 0, 0.55f}; }, {}},
        {"a black backdrop",
         [](Ui& t) { t.image(t.object("Black", t.canvas))->color = {0, 0, 0, 1}; }, {"Black"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.fresh();
        c.arrange(ui);
        EXPECT_EQ(names(eng::boxesOver(eng::layoutCanvases(engine, kCanvas, false), place)), c.over);
    }
}

TEST_F(Checks, TextThatDoesNotFitWhereItIsShownIsListed) {
    struct Case {
        const char* what;
        std::function<void(Ui&)> arrange;
        Names overflowing;
    };
    std::vector<Case> cases = {
        {"a short line in a wide rectangle",
         [](Ui& t) {
             t.rich(t.placed("Line", {300, -100}, {300, 50}, t.canvas))->text = "Go!";
         },
         {}},
        {"a line that fits once its type is smaller",
         [](Ui& t) {
             // Too wide at full size for 220, but the type may shrink, and only a text that still
             // does not fit at a smaller size is listed.
             t.rich(t.placed("Line", {300, -100}, {220, 50}, t.canvas))->text = "Knocks left: 3";
         },
         {}},
        {"a text far too long for its rectangle",
         [](Ui& t) {
             t.rich(t.placed("Line", {300, -100}, {220, 50}, t.canvas))->text =
                 "Mum: Mia has left her school bag on our porch, and her bus comes soon!";
         },
         {"Line"}},
        {"a word wider than its rectangle",
         [](Ui& t) {
             // The rectangle is 200 high and has room for more lines; that does not help, since a
             // single word has to fit the width of 120.
             t.rich(t.placed("Line", {300, -100}, {120, 200}, t.canvas))->text = "Supercalifragilistic";
         },
         {"Line"}},
        {"a long text on a card of fixed size",
         [](Ui& t) {
             // The panel's own rectangle fixes the room at 520 by 120, and its text has none of
             // its own. The name listed is the text's, not the panel's.
             GameObject* c = t.placed("Panel", {0, 80}, {520, 120}, t.canvas);
             t.rich(t.object("Text", c))->text =
                 "Good morning! Walk out of the boy's room and down the hall to the kitchen. Find your food "
                 "bowl by the fridge, then eat all four treats.";
         },
         {"Text"}},
        {"a long text on a card that grows with it",
         [](Ui& t) {
             // The same words as in the case before, but this panel has no UiRect, so it takes the
             // size its text needs and nothing spills over.
             GameObject* c = t.object("Panel", t.canvas);
             t.rich(t.object("Text", c))->text =
                 "Good morning! Walk out of the boy's room and down the hall to the kitchen. Find your food "
                 "bowl by the fridge, then eat all four treats.";
         },
         {}},
        {"a button's long name",
         [](Ui& t) {
             GameObject* b = t.button("B", {300, -100}, t.canvas);
             t.rich(t.object("Label", b))->text = "Skip Cutscene";
         },
         {}},
        {"a button's name it cannot hold",
         [](Ui& t) {
             // Listed under the button's name and not the label's, unlike a text on a panel: the
             // button's 160 by 60 is the room that was too small.
             t.rich(t.object("Label", t.button("B", {300, -100}, t.canvas)))->text =
                 "Double what you earned in this level, then go on to the next one";
         },
         {"B"}},
        {"a long text that is hidden",
         [](Ui& t) {
             // The same kind of text as the ones listed above, in an even smaller rectangle; being
             // switched off is what keeps it out.
             GameObject* l = t.placed("Line", {300, -100}, {120, 50}, t.canvas);
             t.rich(l)->text = "Mum: Mia has left her school bag on our porch!";
             l->setActive(false);
         },
         {}},
        {"a text outside the screen",
         [](Ui& t) {
             // "Hi" fits its rectangle easily. It is listed for where the rectangle lies, partly
             // beyond the edge of the screen.
             t.rich(t.placed("Line", {-20, -100}, {200, 50}, t.canvas))->text = "Hi";
         },
         {"Line"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.fresh();
        c.arrange(ui);
        EXPECT_EQ(overflowing(), c.overflowing);
    }
}

}  // namespace
