// What the window draws is the layout the scenario runner checks: the same boxes and the same
// lines of text, measured headless with the window's own fonts.
#include "platform/uilayout/UiChecks.h"
#include "tests/window/WindowFixture.h"

namespace puppy_window_test {
namespace {

using Layout = WindowTest;

TEST_F(Layout, TheWindowDrawsTheLayoutTheRunnerReads) {
    start("GamePlay");
    eng::GameObject* skip = engine.find("UI/SkipCutscene");
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(frameUntil([&] { return skip->activeInHierarchy(); }, 100));
    frames(30);  // a line of the opening is being typed
    const eng::UiLayout& drawn = window->canvas().layout();
    eng::UiLayout read = eng::layoutCanvases(engine, {eng::kCanvasWidth, eng::kCanvasHeight}, eng::cameraDraws(engine));
    ASSERT_EQ(drawn.scale, 1) << "the window is the canvas's own size";
    ASSERT_EQ(drawn.boxes.size(), read.boxes.size());
    bool sawText = false;
    for (size_t i = 0; i < drawn.boxes.size(); ++i) {
        const eng::UiBox &a = drawn.boxes[i], &b = read.boxes[i];
        SCOPED_TRACE(a.object->name());
        EXPECT_EQ(a.object, b.object);
        EXPECT_EQ(a.min, b.min);
        EXPECT_EQ(a.max, b.max);
        ASSERT_EQ(a.text.lines.size(), b.text.lines.size());
        for (size_t l = 0; l < a.text.lines.size(); ++l) {
            EXPECT_EQ(a.text.lines[l].width, b.text.lines[l].width);
            sawText = sawText || a.text.lines[l].width > 0;
        }
    }
    EXPECT_TRUE(sawText);
}

}  // namespace
}  // namespace puppy_window_test
