// Presses on the front end's screens with real SDL events, in windows of both shapes: the button
// under the pointer is the one the player aims at, and the buttons stay where they were when
// others show or hide.
#include "platform/device/UrlOpener.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/RichText.h"
#include "tests/window/WindowFixture.h"

namespace puppy_window_test {
namespace {

// One window size to run the screens at; its name ends the name of each test run with it.
struct Shape {
    const char* name;
    int width, height;
};

class Screens : public WindowTest, public ::testing::WithParamInterface<Shape> {
protected:
    Screens() {
        // The fixture's window goes before the new one is built. Assigning over it would construct
        // the second window while the first still stood on the same engine.
        window.reset();
        eng::WindowOptions options;
        options.vsync = false;
        options.width = GetParam().width;
        options.height = GetParam().height;
        window = std::make_unique<eng::GameWindow>(engine, options);
    }
    // The object whose box takes a press at `p`, as the window laid it out last.
    std::string under(glm::vec2 p) {
        const eng::UiBox* b = window->canvas().layout().hit(p);
        // The parent's name tells apart children that share a name, as in "Lock in Level4". A
        // point that no box takes gives "nothing".
        return b ? b->object->name() + (b->object->parent() ? " in " + b->object->parent()->name() : "") : "nothing";
    }
    // Runs two frames after the click, so that an under() or shownAt() that follows reads a layout
    // made since the press.
    void press(glm::vec2 p) {
        click(p);
        frames(2);
    }
};

TEST_P(Screens, ALockedLevelTakesThePressItselfAndSaysWhatOpensIt) {
    start("LevelSelection");
    frame();
    // Object names count from 0 and the hint's text from 1, so Level4 is the "Level 5" that
    // finishing level 4 opens.
    glm::vec2 open = shownAt("UI/Levels/Level0"), locked = shownAt("UI/Levels/Level4");
    EXPECT_EQ(under(open), "Level0 in Levels");
    EXPECT_EQ(under(locked), "Lock in Level4") << "the lock lies over its level's button";
    press(locked);
    EXPECT_EQ(scene(), "LevelSelection");
    EXPECT_FALSE(engine.store().hasKey("Activity")) << "a locked level is not chosen";
    EXPECT_EQ(engine.find("UI/Hint")->getComponent<eng::RichText>()->text, "Level 5 opens when you finish level 4.");
    press(open);
    EXPECT_TRUE(frameUntil([&] { return scene() == "CharacterSelection"; }, 50)) << "still in " << scene();
    // The default of -1 tells a missing key from the stored index 0 of the first level.
    EXPECT_EQ(engine.store().getInt("Activity", -1), 0);
}

TEST_P(Screens, TheShopsBuyBuysTheDogAndPlayTakesItsPlace) {
    start("CharacterSelection");
    frame();
    glm::vec2 buy = shownAt("UI/Buy");
    EXPECT_EQ(under(buy), "Buy in UI");
    EXPECT_EQ(under(shownAt("UI/MoreCash")), "MoreCash in UI");
    press(buy);
    EXPECT_EQ(engine.store().getInt("car0", 0), 1);
    // `buy` is the point measured before the purchase, so this asks what stands there now, not
    // where Play has gone.
    EXPECT_EQ(under(buy), "Play in UI") << "Play stands where Buy stood";
    glm::vec2 right = shownAt("UI/Right");
    press(right);
    EXPECT_EQ(under(buy), "Buy in UI") << "the next dog is for sale";
    EXPECT_EQ(under(right), "Right in UI");
    // Compared exactly, with no tolerance: a shift of a fraction of a pixel fails.
    EXPECT_EQ(shownAt("UI/Right"), right) << "the arrow stays put";
}

TEST_P(Screens, TheCatArrowsStayPutAndEachPressStepsOnce) {
    start("CatSelection");
    frame();
    glm::vec2 next = shownAt("UI/Next"), buy = shownAt("UI/Buy");
    EXPECT_EQ(under(next), "Next in UI");
    press(next);
    eng::GameObject* previous = engine.find("UI/Previous");
    ASSERT_TRUE(previous->activeInHierarchy());
    glm::vec2 back = shownAt("UI/Previous");
    EXPECT_EQ(under(back), "Previous in UI");
    EXPECT_EQ(shownAt("UI/Next"), next) << "showing the other arrow moves neither";
    EXPECT_EQ(shownAt("UI/Buy"), buy);
    // With the press above, three presses of Next reach the last cat. Each goes to the point
    // measured at the start, so an arrow that had moved would miss one.
    press(next);
    press(next);
    EXPECT_FALSE(engine.find("UI/Next")->activeInHierarchy()) << "the last cat";
    EXPECT_EQ(under(next), "nothing") << "its place stays empty";
    EXPECT_EQ(shownAt("UI/Buy"), buy);
    press(buy);
    EXPECT_TRUE(engine.find("UI/BuyPanel")->activeInHierarchy()) << "a press on Buy, not on an arrow";
    press(shownAt("UI/BuyPanel/No"));
    // `back` was measured while Next still showed; the press lands only if Previous has kept its
    // place since Next was hidden.
    press(back);
    EXPECT_TRUE(engine.find("UI/Next")->activeInHierarchy());
    EXPECT_EQ(under(next), "Next in UI");
}

using Settings = WindowTest;

TEST_F(Settings, TheWindowFillsTheScreenWhileTheSettingSaysSoAndTheMenusQuitClosesIt) {
    start("MainMenu");
    frame();
    // The flag SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of SDL_WINDOW_FULLSCREEN, so a
    // nonzero result means either kind of full screen.
    auto full = [&] { return (SDL_GetWindowFlags(window->window().sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
    EXPECT_FALSE(full());
    click(shownAt("UI/Buttons/Settings"));
    frames(2);
    click(shownAt("UI/Settings/FullScreenRow/FullScreen"));
    frames(2);
    EXPECT_TRUE(full());
    EXPECT_EQ(engine.store().getInt("FullScreen", 0), 1);
    click(shownAt("UI/Settings/FullScreenRow/FullScreen"));
    frames(2);
    EXPECT_FALSE(full());
    click(shownAt("UI/Settings/Buttons/Back"));
    frames(2);
    click(shownAt("UI/Buttons/Quit"));
    // The engine is stepped directly here, so that the test itself reads the result of the poll
    // that follows Quit.
    engine.runFrame(kFrame);
    EXPECT_FALSE(window->pollEvents()) << "the window closes";
}

using Inspector = WindowTest;

// The first press into the inspector's window comes before ImGui has seen the pointer there.
TEST_F(Inspector, APressOnItsWindowIsNotAPressOnTheButtonUnderIt) {
    start("MainMenu");
    frame();
    glm::vec2 link = shownAt("UI/Buttons/MoreGames");
    // Guards the test's premise: were the button outside the inspector's window, the click would
    // show nothing about which of the two takes it.
    ASSERT_LT(link.x, 470) << "under the inspector's window";
    pushKey(SDL_SCANCODE_F1, true);
    pushKey(SDL_SCANCODE_F1, false);
    frames(2);
    ASSERT_TRUE(window->inspectorOpen());
    click(link);
    frames(2);
    auto& urls = *engine.service<eng::UrlOpener>().headless();
    EXPECT_TRUE(urls.recorded().empty());
    // The same key that opened the inspector shuts it, leaving the button uncovered at the same
    // point.
    pushKey(SDL_SCANCODE_F1, true);
    pushKey(SDL_SCANCODE_F1, false);
    frames(2);
    click(link);
    frames(2);
    // The list has been kept since before the first click, so a single entry also shows that the
    // earlier press was not merely late.
    EXPECT_EQ(urls.recorded().size(), 1u) << "with the inspector shut the button takes it";
}

// Runs each Screens test at 16:9 and at 4:3, the shape called "Square". The lambda puts the
// shape's name in place of an index, as in Windows/Screens.<test>/Wide.
INSTANTIATE_TEST_SUITE_P(Windows, Screens, ::testing::Values(Shape{"Wide", 1280, 720}, Shape{"Square", 800, 600}),
                         [](const ::testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace puppy_window_test
