/*
 * Builds small trees of UI objects and checks the boxes that eng::layoutCanvases gives them: where
 * they stand, which role and text they get, and which one a tap reaches. A test adds objects and
 * components under the fixture's canvas, calls lay() or over(), then finds boxes by object with
 * boxOf(). A layout is a snapshot, so a change to an object shows only in the next layout. Offsets
 * count y upwards, while boxes are in window pixels with y down. SceneLayout works the same way
 * but tells the layout that a scene lies behind the canvas, which changes where cards go.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRow.h"
#include "platform/uilayout/UiChecks.h"
#include "platform/uilayout/UiLayout.h"
#include "tests/unit/support/Fixture.h"

namespace {

class Layout : public puppy_test::EngineTest {
protected:
    // The order matters: `canvas` has to be set before a Canvas component can be added to it.
    Layout() { canvas = object("UI"), add<eng::Canvas>(canvas); }
    // At the default window size the scale is 1, so canvas units and window pixels are the same
    // and expected positions need no conversion.
    eng::UiLayout lay(glm::vec2 window = {1280, 720}, bool overScene = false) {
        return eng::layoutCanvases(engine, window, overScene);
    }
    // The pointer goes into l.boxes, so the layout has to outlive it; with a temporary, as in
    // boxOf(lay(), o), it may be used only within the same statement. Null means that the object
    // got no box, which is how the tests check that something is not drawn.
    static const eng::UiBox* boxOf(const eng::UiLayout& l, const eng::GameObject* o) {
        for (const auto& b : l.boxes)
            if (b.object == o) return &b;
        return nullptr;
    }
    // Makes a 100 by 50 button with `at` as its centre, and leaves the anchor at its default so
    // that the signs of the offset choose the edges. In the default window {-300, 300} gives the
    // centre (980, 420) and a box from (930, 395) to (1030, 445).
    eng::GameObject* placed(const std::string& name, eng::Vec2 at, eng::GameObject* parent) {
        eng::GameObject* o = object(name, parent);
        add<eng::Button>(o);
        auto* r = add<eng::UiRect>(o);
        r->anchoredPosition = at;
        r->size = {100, 50};
        return o;
    }
    eng::GameObject* canvas;
};

TEST_F(Layout, APlacedRectangleHangsFromTheEdgesItsOffsetPointsAwayFrom) {
    eng::GameObject* hud = object("HUD", canvas);
    struct Case {
        eng::Vec2 at;
        glm::vec2 center;  // window pixels, y down, at twice the canvas size
    };
    // Negative x counts from the right edge and positive x from the left; negative y counts from
    // the top and positive y from the bottom; zero x means the middle. For the first case 1280 -
    // 120 = 1160 across and 720 - 80 = 640 down, doubled to (2320, 1280).
    std::vector<Case> cases = {
        {{-120, 80}, {(1280 - 120) * 2, (720 - 80) * 2}},  // bottom right
        {{80, -80}, {80 * 2, 80 * 2}},                     // top left
        {{-80, -80}, {(1280 - 80) * 2, 80 * 2}},           // top right
        {{0, 100}, {640 * 2, (720 - 100) * 2}},            // bottom middle
    };
    std::vector<eng::GameObject*> objects;
    for (size_t i = 0; i < cases.size(); ++i) objects.push_back(placed("B" + std::to_string(i), cases[i].at, hud));
    eng::UiLayout l = lay({2560, 1440});
    EXPECT_EQ(l.scale, 2);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const eng::UiBox* b = boxOf(l, objects[i]);
        ASSERT_NE(b, nullptr);
        // Exact comparison works because these offsets and sizes are whole numbers, which floats
        // hold without rounding.
        EXPECT_EQ((b->min + b->max) * 0.5f, cases[i].center);
        EXPECT_EQ(b->max - b->min, glm::vec2(200, 100)) << "its size scales with the window";
    }
}

TEST_F(Layout, APanelsLabelAndButtonsStackOnACardAndHiddenOnesTakeNoRoom) {
    eng::GameObject* panel = object("Task", canvas);
    eng::GameObject* text = object("Text", panel);
    add<eng::RichText>(text)->text = "Find the ball";
    eng::GameObject* hidden = object("Hidden", panel);
    add<eng::Button>(hidden);
    // An inactive object must lose its box altogether, so the check below is for null and not for
    // an empty box.
    hidden->setActive(false);
    eng::GameObject* close = object("Close", panel);
    add<eng::Button>(close);
    eng::UiLayout l = lay();
    const eng::UiBox* card = boxOf(l, panel);
    const eng::UiBox* label = boxOf(l, text);
    const eng::UiBox* button = boxOf(l, close);
    ASSERT_TRUE(card && label && button);
    EXPECT_EQ(boxOf(l, hidden), nullptr);
    EXPECT_EQ(card->role, eng::UiRole::Card);
    EXPECT_TRUE(label->onCard);
    EXPECT_LT(label->max.y, button->min.y) << "the label above the button";
    for (const eng::UiBox* b : {label, button}) {
        EXPECT_GE(b->min.x, card->min.x);
        EXPECT_LE(b->max.x, card->max.x);
        EXPECT_GE(b->min.y, card->min.y);
        EXPECT_LE(b->max.y, card->max.y);
    }
    // Half of the window's 720, with a pixel allowed for rounding.
    EXPECT_NEAR((card->min.y + card->max.y) / 2, 360, 1) << "a card with a button stands in the middle";
}

TEST_F(Layout, AColouredPictureFillsItsParentAndATalkingCardSitsLow) {
    // The black image is added first, so the dialogue lies over it. The other way round an opaque
    // backdrop would hide the card, as the loading screen test shows.
    eng::GameObject* fade = object("Fade", canvas);
    add<eng::Image>(fade)->color = {0, 0, 0, 1};
    eng::GameObject* dialogue = object("Dialogue", canvas);
    eng::GameObject* panel = object("Panel", dialogue);
    add<eng::RichText>(object("Line", panel))->text = "Hello";
    eng::UiLayout l = lay();
    const eng::UiBox* f = boxOf(l, fade);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->role, eng::UiRole::Backdrop);
    EXPECT_EQ(f->min, glm::vec2(0));
    EXPECT_EQ(f->max, glm::vec2(1280, 720));
    const eng::UiBox* d = boxOf(l, panel);
    ASSERT_NE(d, nullptr);
    // This holds without a scene behind the canvas; over a scene a dialogue goes near the top
    // instead.
    EXPECT_GT(d->min.y, 500) << "in the bottom of the screen";
}

// The dialogue panel keeps its last line in its label when its animator closes it; only a panel
// that has buttons to press stays drawn when closed (the objective panel opens from its own).
TEST_F(Layout, ADialogueShowsOnlyWhileItsAnimatorHasItOpen) {
    eng::GameObject* dialogue = object("Panel", object("Dialogue", canvas));
    add<eng::RichText>(object("Line", dialogue))->text = "Got one!";
    auto* talk = add<eng::Animator>(dialogue);
    // Both panels have an animator and neither is opened yet, so what keeps this one drawn is its
    // button.
    eng::GameObject* objective = object("Objective", canvas);
    add<eng::RichText>(object("Text", objective))->text = "Find the keys";
    add<eng::Button>(object("Show", objective));
    add<eng::Animator>(objective);
    EXPECT_EQ(boxOf(lay(), dialogue), nullptr) << "never opened";
    EXPECT_NE(boxOf(lay(), objective), nullptr) << "closed, but it has a button of its own";
    // No time is stepped between setBool() and lay(), so the layout has to follow the flag at
    // once.
    talk->setBool("Open", true);
    EXPECT_NE(boxOf(lay(), dialogue), nullptr);
    talk->setBool("Open", false);
    EXPECT_EQ(boxOf(lay(), dialogue), nullptr) << "closed again";
    // The point is in the middle near the bottom, where an open dialogue sits when there is no
    // scene.
    EXPECT_EQ(lay().hit(glm::vec2(640, 650)), nullptr) << "a shut dialogue takes no taps";
}

TEST_F(Layout, PointerHitsFindTheTopmostButtonAndPassThroughAGroupThatLetsThemThrough) {
    eng::GameObject* under = placed("Under", {-300, 300}, canvas);
    // It has the same place as the first button and is added later, so it lies on top.
    eng::GameObject* over = placed("Over", {-300, 300}, canvas);
    eng::UiLayout l = lay();
    glm::vec2 at = (boxOf(l, under)->min + boxOf(l, under)->max) * 0.5f;
    ASSERT_NE(l.hit(at), nullptr);
    EXPECT_EQ(l.hit(at)->object, over);
    // With the top button letting taps through, the tap has to reach the button beneath it and not
    // end as a miss.
    add<eng::CanvasGroup>(over)->blocksRaycasts = false;
    EXPECT_EQ(lay().hit(at)->object, under);
    // The canvas takes no taps of its own, so a point outside both buttons gives null.
    EXPECT_EQ(lay().hit({1, 1}), nullptr);
}

TEST_F(Layout, ButtonsReadTheirTextElseTheirNameInWords) {
    // buttonLabel() reads the object and its children directly, so this test needs no layout.
    // Without a label it splits the name before a capital or a digit.
    eng::GameObject* named = object("DoubleEarnings", canvas);
    add<eng::Button>(named);
    EXPECT_EQ(eng::buttonLabel(*named), "Double Earnings");
    eng::GameObject* level = object("Level3", canvas);
    EXPECT_EQ(eng::buttonLabel(*level), "Level 3");
    // Once there is a label it replaces the name; the two are not joined.
    add<eng::RichText>(object("Number", level))->text = "4";
    EXPECT_EQ(eng::buttonLabel(*level), "4");
    auto* name = add<eng::Text>(object("Name", level));
    name->text = "Keys and doors";
    name->fontSize = 22;
    // Labels follow the order of the children. The one whose fontSize was set gets a size tag,
    // while the first, left at its default, stays bare.
    EXPECT_EQ(eng::buttonLabel(*level), "4\n<size=22>Keys and doors</size>") << "each label a line, in its own size";
}

TEST_F(Layout, AnAnchorMeasuresTheOffsetFromItsPointOfTheParent) {
    struct Case {
        eng::UiAnchor anchor;
        eng::Vec2 at;
        glm::vec2 center;  // a 4:3 window of the canvas's width: the canvas is 960 tall
    };
    // For Center {-134, -50}, 640 - 134 = 506 and 480 + 50 = 530; for BottomRight {-150, 60}, 1280
    // - 150 = 1130 and 960 - 60 = 900. Center {0, 100} shows the difference from the default
    // anchor: it means 100 above the middle, 480 - 100 = 380, and not 100 above the bottom edge.
    std::vector<Case> cases = {
        {eng::UiAnchor::Center, {0, 100}, {640, 380}},       {eng::UiAnchor::Center, {-134, -50}, {506, 530}},
        {eng::UiAnchor::Top, {0, -60}, {640, 60}},           {eng::UiAnchor::Bottom, {0, 70}, {640, 890}},
        {eng::UiAnchor::Left, {110, 0}, {110, 480}},         {eng::UiAnchor::Right, {-110, 0}, {1170, 480}},
        {eng::UiAnchor::TopLeft, {110, -52}, {110, 52}},     {eng::UiAnchor::TopRight, {-126, -52}, {1154, 52}},
        {eng::UiAnchor::BottomLeft, {196, 127}, {196, 833}}, {eng::UiAnchor::BottomRight, {-150, 60}, {1130, 900}},
    };
    std::vector<eng::GameObject*> objects;
    for (size_t i = 0; i < cases.size(); ++i) {
        eng::GameObject* o = placed("B" + std::to_string(i), cases[i].at, canvas);
        // Replaces the default anchor that placed() leaves, which would choose the edges by sign.
        o->getComponent<eng::UiRect>()->anchor = cases[i].anchor;
        objects.push_back(o);
    }
    // The width keeps the scale at 1, so the extra 240 pixels of height go to the canvas and the
    // expected centres can be read as window pixels.
    eng::UiLayout l = lay({1280, 960});
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const eng::UiBox* b = boxOf(l, objects[i]);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ((b->min + b->max) * 0.5f, cases[i].center);
    }
}

// A row's items lie side by side; one that keeps its place leaves a gap when it hides, so that
// its neighbours stay where the player found them.
TEST_F(Layout, ARowLaysItsItemsSideBySideAndAKeptPlaceStaysWhenItsItemHides) {
    // Both rounds build the same row. Only the UiSlot on the middle item differs, so a difference
    // in the result comes from it.
    for (bool keeps : {true, false}) {
        SCOPED_TRACE(keeps ? "keeps its place" : "keeps no place");
        eng::GameObject* panel = object(keeps ? "Kept" : "Closed", canvas);
        add<eng::RichText>(object("Title", panel))->text = "Settings";
        eng::GameObject* row = object("Row", panel);
        add<eng::UiRow>(row);
        std::vector<eng::GameObject*> items;
        for (const char* n : {"Down", "Middle", "Up"}) {
            items.push_back(object(n, row));
            add<eng::Button>(items.back());
            add<eng::UiRect>(items.back())->size = {64, 56};
        }
        if (keeps) add<eng::UiSlot>(items[1]);
        eng::UiLayout before = lay();
        const eng::UiBox *a = boxOf(before, items[0]), *b = boxOf(before, items[1]), *c = boxOf(before, items[2]);
        ASSERT_TRUE(a && b && c);
        // Equal tops together with the gaps checked below rule out both a stack and an overlap.
        EXPECT_EQ(a->min.y, c->min.y);
        EXPECT_LT(a->max.x, b->min.x);
        EXPECT_LT(b->max.x, c->min.x);
        glm::vec2 left = a->min, right = c->min;
        items[1]->setActive(false);
        eng::UiLayout after = lay();
        EXPECT_EQ(boxOf(after, items[1]), nullptr);
        // One check serves both rounds: with the slot the outer items must stand exactly where
        // they were, and without it both must have moved. A row that closed up only by pulling its
        // last item left would fail here.
        EXPECT_EQ(boxOf(after, items[0])->min == left, keeps);
        EXPECT_EQ(boxOf(after, items[2])->min == right, keeps);
        // The rounds share one canvas, so this panel is put away to keep it out of the next
        // layout.
        panel->setActive(false);
    }
}

TEST_F(Layout, WhatAnImageIsDependsOnWhatItShowsAndHolds) {
    auto picture = std::make_shared<eng::Sprite>();
    picture->shape = "star";
    struct Case {
        const char* what;
        // Runs once the image has its component and its parent, so it may change the sprite or add
        // children.
        std::function<void(eng::GameObject*)> arrange;
        eng::UiRole role;
    };
    // The lambdas borrow `picture` and the fixture, which both outlive the loop below. The sprite
    // has nothing set but its shape name, and that is enough to make the image a picture.
    std::vector<Case> cases = {
        {"a plain image: a bar", [](eng::GameObject*) {}, eng::UiRole::Bar},
        {"a sprite that names a shape: a picture",
         [&](eng::GameObject* o) { o->getComponent<eng::Image>()->sprite = picture; }, eng::UiRole::Picture},
        {"one that holds a label: the card it stands on",
         [this](eng::GameObject* o) { add<eng::RichText>(object("Message", o))->text = "Not enough cash"; },
         eng::UiRole::Card},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::GameObject* panel = object("Panel", canvas);
        eng::GameObject* image = object("Image", panel);
        add<eng::Image>(image);
        // The caption stands beside the image and not in it, so it must not turn the image into a
        // card; only a label inside does that.
        add<eng::RichText>(object("Caption", panel))->text = "Speed";
        c.arrange(image);
        eng::UiLayout l = lay();
        const eng::UiBox* b = boxOf(l, image);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->role, c.role);
        panel->setActive(false);
    }
}

TEST_F(Layout, ALevelsLockHidesItsNumberAndTakesThePress) {
    eng::GameObject* level = placed("Level4", {-300, 300}, canvas);
    // The lock is a button within a button. The number's text ends up in the level button's own
    // box, which is why the checks read that box and do not look for one belonging to Number.
    eng::GameObject* lock = object("Lock", level);
    add<eng::Image>(lock);
    add<eng::Button>(lock);
    add<eng::Text>(object("Number", level))->text = "5";
    eng::UiLayout locked = lay();
    const eng::UiBox* b = boxOf(locked, level);
    ASSERT_TRUE(b && boxOf(locked, lock));
    // Either form counts as no digit: no lines at all, or text without width.
    EXPECT_TRUE(b->text.lines.empty() || b->text.size().x == 0) << "no digit under the lock";
    // The lock and the level both cover this point, and the lock has to win.
    EXPECT_EQ(locked.hit(b->center())->object, lock);
    lock->setActive(false);
    eng::UiLayout open = lay();
    EXPECT_EQ(boxOf(open, level)->text.lines.size(), 1u);
    // `b` points into `locked`, which is still alive, and the button has not moved, so this is the
    // same point as before.
    EXPECT_EQ(open.hit(b->center())->object, level);
}

// The level choices lie in two rows of cells as wide as their widest button, narrowed only
// where a row would run off the screen: an eleventh level or more keeps every choice on it.
TEST_F(Layout, LevelChoicesLieInTwoRowsThatStayOnScreen) {
    struct Case {
        // Half of them, rounded up, go in a row: 10 gives 5 columns, 11 gives 6 and 14 gives 7.
        int buttons;
        // Ten keep their full 206, since 5 * 206 + 4 * 18 + 72 = 1174 fits into 1280 - 16 = 1264.
        // Eleven would need 6 * 206 + 5 * 18 + 72 = 1398, so their cells shrink to 1102 / 6, about
        // 183.67; fourteen come to 1084 / 7, about 154.86.
        float width;  // of each cell, in window pixels at 1280 x 720
    };
    // 8 in from the screen's edges, the card's 36 of padding, 18 between cells.
    for (const Case& c : {Case{10, 206}, Case{11, (1280 - 16 - 72 - 5 * 18) / 6.0f},
                          Case{14, (1280 - 16 - 72 - 6 * 18) / 7.0f}}) {
        SCOPED_TRACE(c.buttons);
        eng::GameObject* levels = object("Levels", canvas);
        for (int i = 0; i < c.buttons; ++i) {
            eng::GameObject* b = object("Level" + std::to_string(i), levels);
            add<eng::Button>(b);
            add<eng::UiRect>(b)->size = {206, 116};
        }
        eng::UiLayout l = lay();
        // Counts rows by their distinct top edges. Cells of one row must share exactly the same y,
        // as the set takes the smallest difference for another row.
        std::set<float> rows;
        for (int i = 0; i < levels->node().childCount(); ++i) {
            const eng::UiBox* b = boxOf(l, &levels->node().child(i)->gameObject());
            ASSERT_NE(b, nullptr);
            // The sixths and sevenths do not come out even in floats, hence the tolerance.
            EXPECT_NEAR(b->max.x - b->min.x, c.width, 0.01f);
            EXPECT_GE(b->min.x, 0);
            EXPECT_LE(b->max.x, 1280);
            rows.insert(b->min.y);
        }
        EXPECT_EQ(rows.size(), 2u);
        const eng::UiBox* card = boxOf(l, levels);
        ASSERT_NE(card, nullptr);
        EXPECT_GE(card->min.x, 0);
        EXPECT_LE(card->max.x, 1280);
        levels->setActive(false);
    }
}

// An opaque backdrop that takes the taps is a screen of its own (loading): what lies under it is
// not drawn, takes no tap, and is not a hidden control.
TEST_F(Layout, ALoadingScreenTakesThePlaceOfWhatLiesUnderIt) {
    // Added before the loading screen, and so under it.
    eng::GameObject* menu = placed("Play", {-300, 300}, canvas);
    eng::GameObject* loading = object("Loading", canvas);
    add<eng::Image>(loading)->color = {0, 0, 0, 1};
    add<eng::RichText>(object("Title", loading))->text = "Loading";
    eng::UiLayout l = lay();
    EXPECT_EQ(boxOf(l, menu), nullptr);
    ASSERT_NE(boxOf(l, loading), nullptr);
    const eng::UiBox* title = boxOf(l, &*loading->children()[0]);
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->onCard) << "the title stands on the backdrop, not on a card";
    // The tap ends at the backdrop itself and not at null, so it counts as taken.
    EXPECT_EQ(l.hit({1000, 660})->object, loading);
    EXPECT_TRUE(eng::coveredControls(l).empty());
    loading->setActive(false);
    EXPECT_NE(boxOf(lay(), menu), nullptr);
}

// Over a scene the HUD's controls stay where they are put, and cards without a place float.
class SceneLayout : public Layout {
protected:
    eng::UiLayout over() { return lay({1280, 720}, true); }
    // The dialogue: a panel that only talks, opened.
    eng::GameObject* dialogue(const std::string& line) {
        eng::GameObject* panel = object("Panel", object("Dialogue", canvas));
        text = add<eng::RichText>(object("Text", panel));
        text->text = line;
        add<eng::Animator>(panel)->setBool("Open", true);
        return panel;
    }
    static float height(const eng::UiBox* b) { return b->max.y - b->min.y; }
    eng::RichText* text = nullptr;
};

TEST_F(SceneLayout, ADialogueGoesNearTheTopWhereItHidesNoControl) {
    eng::GameObject* panel = dialogue("Boy: Good morning, puppy!");
    eng::UiLayout first = over();
    const eng::UiBox* free = boxOf(first, panel);
    ASSERT_NE(free, nullptr);
    EXPECT_LT(free->min.y, 40) << "nothing in its way: at the top";
    EXPECT_NEAR((free->min.x + free->max.x) / 2, 640, 1);
    // A row of buttons along the top and one in the middle of the next band.
    for (int i = 0; i < 8; ++i) placed("Top" + std::to_string(i), {80.0f + 160 * float(i), -40}, canvas);
    // The top row's centres run from x 80 to 1200 at y 40, so its boxes fill y 15 to 65. This
    // button spans x 590 to 690 and y 125 to 175, which leaves a centred card only 60 pixels of
    // height between them.
    placed("Middle", {0, -150}, canvas);
    eng::UiLayout l = over();
    const eng::UiBox* moved = boxOf(l, panel);
    ASSERT_NE(moved, nullptr);
    EXPECT_GT(moved->min.y, 65) << "below the top row";
    EXPECT_TRUE(eng::coveredControls(l).empty());
    for (const eng::UiBox& b : l.boxes) {
        // Other boxes, such as the dialogue's own label, are meant to overlap the card.
        if (b.role != eng::UiRole::Button) continue;
        // Two boxes are apart when one ends before the other begins on at least one axis; touching
        // edges count as apart. This checks by plain geometry what coveredControls() reports
        // above.
        bool apart =
            moved->max.x <= b.min.x || b.max.x <= moved->min.x || moved->max.y <= b.min.y || b.max.y <= moved->min.y;
        EXPECT_TRUE(apart) << b.object->name() << " lies under the dialogue";
    }
}

TEST_F(SceneLayout, ALongLineWrapsThenShrinksThenShowsItsNewestLines) {
    eng::GameObject* panel = dialogue("Boy: Hello!");
    eng::UiLayout first = over();
    const eng::UiBox* one = boxOf(first, &text->gameObject());
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->text.lines.size(), 1u);
    // The font size and card height of a one-line text are the yardsticks for the longer texts
    // below.
    float fullSize = one->text.lines[0].pieces[0].size;
    float cardHeight = height(boxOf(first, panel));

    text->text =
        "Mum: Mia has left her school bag on our porch, and her bus comes soon! Then take the dog food "
        "to Grandpa's kennel, over the road.";
    eng::UiLayout two = over();
    const eng::UiBox* wrapped = boxOf(two, &text->gameObject());
    EXPECT_GT(wrapped->text.lines.size(), 1u);
    EXPECT_GT(height(boxOf(two, panel)), cardHeight) << "as tall as its text";

    std::string story;
    // Twelve sentences are too much for wrapping alone, so the text has to shrink as well. The
    // ending differs from the rest, which shows that the newest part is the one kept.
    for (int i = 0; i < 12; ++i) story += "The puppy ran round the garden " + std::to_string(i) + " times. ";
    story += "The end.";
    text->text = story;
    eng::UiLayout three = over();
    const eng::UiBox* shrunk = boxOf(three, &text->gameObject());
    const eng::UiBox* card = boxOf(three, panel);
    float size = shrunk->text.lines.back().pieces[0].size;
    EXPECT_LT(size, fullSize);
    EXPECT_GE(size, 22) << "no smaller than the floor";
    // Words are separate pieces, so the last piece is "end." and not the whole sentence.
    const eng::TextPiece& last = shrunk->text.lines.back().pieces.back();
    EXPECT_EQ(last.text, "end.") << "the line being typed stays in view";
    // Older lines that find no room must not be reported as overflow, and what stays has to lie
    // within the card.
    EXPECT_TRUE(eng::overflowingTexts(three).empty());
    EXPECT_GE(shrunk->min.y, card->min.y);
    EXPECT_LE(shrunk->max.y, card->max.y);
}

TEST_F(SceneLayout, APanelWithButtonsFloatsNearTheMiddleWithItsButtonsSideBySide) {
    eng::GameObject* pause = object("Pause", object("Panels", canvas));
    eng::GameObject* resume = object("Resume", pause);
    eng::GameObject* menu = object("Menu", pause);
    add<eng::Button>(resume);
    add<eng::Button>(menu);
    eng::UiLayout l = over();
    const eng::UiBox *card = boxOf(l, pause), *a = boxOf(l, resume), *b = boxOf(l, menu);
    ASSERT_TRUE(card && a && b);
    EXPECT_NEAR((card->min.x + card->max.x) / 2, 640, 1);
    // That is 288, higher than the 360 at which such a card stands when there is no scene.
    EXPECT_NEAR((card->min.y + card->max.y) / 2, 720 * 0.4f, 1);
    EXPECT_EQ(a->min.y, b->min.y) << "in one row";
    EXPECT_LT(a->max.x, b->min.x);
    // A control placed where it would stand: it moves aside.
    eng::GameObject* hud = placed("Objective", {0, -288}, canvas);
    eng::UiLayout moved = over();
    EXPECT_TRUE(eng::coveredControls(moved).empty());
    // `card` still points into the first layout, so this compares the old place with the new one.
    EXPECT_NE(boxOf(moved, pause)->min, card->min);
    (void)hud;
}

TEST_F(SceneLayout, APlacedCardWithoutAHeightGrowsDownFromItsTopWithWhatItHolds) {
    eng::GameObject* card = object("Task", canvas);
    auto* rect = add<eng::UiRect>(card);
    rect->anchoredPosition = {-166, -88};
    // A height of 0 lets the content decide. Across, the offset gives the centre: 1280 - 166 =
    // 1114, and half of 300 more puts the right edge at 1264. Down, it gives the top edge, at 88.
    rect->size = {300, 0};
    auto* heading = add<eng::RichText>(object("Heading", card));
    heading->text = "Task";
    // Left empty for the first layout, so the first height is that of the card without a note.
    auto* note = add<eng::RichText>(object("Note", card));
    eng::UiLayout first = over();
    const eng::UiBox* closed = boxOf(first, card);
    ASSERT_NE(closed, nullptr);
    EXPECT_NEAR(closed->min.y, 88, 0.01) << "its top where its offset says";
    EXPECT_NEAR(closed->max.x, 1280 - 16, 0.01);
    float shortHeight = height(closed);
    note->text = "Find the ball by the hedge and bring it back to the boy.";
    note->fontSize = 22;
    eng::UiLayout l = over();
    const eng::UiBox* open = boxOf(l, card);
    EXPECT_NEAR(open->min.y, 88, 0.01);
    EXPECT_GT(height(open), shortHeight + 40) << "the note takes room once it says something";
    EXPECT_EQ(boxOf(l, &note->gameObject())->text.lines[0].pieces[0].size, 22) << "in the note's own size";
    heading->text.clear();
    // A place and a width of its own do not keep a card drawn once its labels are empty.
    note->text.clear();
    EXPECT_EQ(boxOf(over(), card), nullptr) << "nothing to show: not drawn";
}

}  // namespace
