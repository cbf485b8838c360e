#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiRect.h"
#include "platform/uilayout/UiLayout.h"
#include "tests/unit/support/Fixture.h"

namespace {

class Layout : public puppy_test::EngineTest {
protected:
    Layout() { canvas = object("UI"), add<eng::Canvas>(canvas); }
    eng::UiLayout lay(glm::vec2 window = {1280, 720}, bool overScene = false) {
        return eng::layoutCanvases(engine, window, overScene);
    }
    static const eng::UiBox* boxOf(const eng::UiLayout& l, const eng::GameObject* o) {
        for (const auto& b : l.boxes)
            if (b.object == o) return &b;
        return nullptr;
    }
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
    EXPECT_NEAR((card->min.y + card->max.y) / 2, 360, 1) << "a card with a button stands in the middle";
}

TEST_F(Layout, AColouredPictureFillsItsParentAndATalkingCardSitsLow) {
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
    EXPECT_GT(d->min.y, 500) << "in the bottom of the screen";
}

// The dialogue panel keeps its last line in its label when its animator closes it; only a panel
// that has buttons to press stays drawn when closed (the objective panel opens from its own).
TEST_F(Layout, ADialogueShowsOnlyWhileItsAnimatorHasItOpen) {
    eng::GameObject* dialogue = object("Panel", object("Dialogue", canvas));
    add<eng::RichText>(object("Line", dialogue))->text = "Got one!";
    auto* talk = add<eng::Animator>(dialogue);
    eng::GameObject* objective = object("Objective", canvas);
    add<eng::RichText>(object("Text", objective))->text = "Find the keys";
    add<eng::Button>(object("Show", objective));
    add<eng::Animator>(objective);
    EXPECT_EQ(boxOf(lay(), dialogue), nullptr) << "never opened";
    EXPECT_NE(boxOf(lay(), objective), nullptr) << "closed, but it has a button of its own";
    talk->setBool("Open", true);
    EXPECT_NE(boxOf(lay(), dialogue), nullptr);
    talk->setBool("Open", false);
    EXPECT_EQ(boxOf(lay(), dialogue), nullptr) << "closed again";
    EXPECT_EQ(lay().hit(glm::vec2(640, 650)), nullptr) << "a shut dialogue takes no taps";
}

TEST_F(Layout, PointerHitsFindTheTopmostButtonAndPassThroughAGroupThatLetsThemThrough) {
    eng::GameObject* under = placed("Under", {-300, 300}, canvas);
    eng::GameObject* over = placed("Over", {-300, 300}, canvas);
    eng::UiLayout l = lay();
    glm::vec2 at = (boxOf(l, under)->min + boxOf(l, under)->max) * 0.5f;
    ASSERT_NE(l.hit(at), nullptr);
    EXPECT_EQ(l.hit(at)->object, over);
    add<eng::CanvasGroup>(over)->blocksRaycasts = false;
    EXPECT_EQ(lay().hit(at)->object, under);
    EXPECT_EQ(lay().hit({1, 1}), nullptr);
}

TEST_F(Layout, ButtonsReadTheirTextElseTheirNameInWords) {
    eng::GameObject* named = object("DoubleEarnings", canvas);
    add<eng::Button>(named);
    EXPECT_EQ(eng::buttonLabel(*named), "Double Earnings");
    eng::GameObject* level = object("Level3", canvas);
    EXPECT_EQ(eng::buttonLabel(*level), "Level 3");
    add<eng::RichText>(object("Number", level))->text = "4";
    EXPECT_EQ(eng::buttonLabel(*level), "4");
}

}  // namespace
