// The front end's screens as the game ships them, laid out in windows of every shape a player may
// have, each panel their buttons open shown: no control hidden, no text out of its place.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/SceneManager.h"
#include "platform/uilayout/UiChecks.h"
#include "platform/uilayout/UiLayout.h"
#include "tests/unit/support/Fixture.h"

namespace {

// One state of a screen to check. The same scene may appear several times with other panels open,
// and hidden names what the game would have put away for them.
struct Screen {
    const char* scene;
    std::vector<const char*> shown;  // panels to show, each after the one before, on top of the screen
    std::vector<const char*> hidden;
};

class Screens : public puppy_test::EngineTest, public ::testing::WithParamInterface<Screen> {
protected:
    Screens() {
        auto& scenes = engine.service<eng::SceneManager>();
        scenes.setSceneDir(std::string(PUPPY_SOURCE_DIR) + "/scenes");
    }
    // Lays the loaded scene out for one window size and returns a line for each fault, such as
    // "covered: Play". The names are copied into strings because the layout itself ends with this
    // call.
    std::vector<std::string> faults(glm::vec2 window) {
        eng::UiLayout l = eng::layoutCanvases(engine, window, eng::cameraDraws(engine));
        std::vector<std::string> out;
        for (const eng::UiBox* b : eng::coveredControls(l)) out.push_back("covered: " + b->object->name());
        for (const eng::UiBox* b : eng::overflowingTexts(l)) out.push_back("does not fit: " + b->object->name());
        return out;
    }
};

TEST_P(Screens, EveryControlIsInSightAndEveryTextInItsPlaceAtEveryShape) {
    const Screen& s = GetParam();
    ASSERT_TRUE(engine.service<eng::SceneManager>().load(s.scene));
    // The load is flushed and a frame run before panels are looked up, so the lookups below work
    // on the new scene after its first frame.
    engine.flushEndOfFrame();
    frames(1);
    for (const char* p : s.hidden) engine.find(p)->setActive(false);
    for (const char* p : s.shown) {
        eng::GameObject* o = engine.find(p);
        ASSERT_NE(o, nullptr) << p;
        o->setActive(true);
    }
    // Gives the panels just switched on a frame to run in before anything is measured.
    frames(1);
    struct Shape {
        const char* name;
        glm::vec2 window;
    };
    // Only the window changes from shape to shape; the scene stays as it was set up. The trace
    // names the shape in a failure, and comparing with an empty list prints the faults themselves.
    for (Shape shape : {Shape{"16:9", {1280, 720}}, Shape{"4:3", {1024, 768}}, Shape{"16:10", {1440, 900}},
                        Shape{"small 16:9", {800, 450}}, Shape{"21:9", {2560, 1080}}}) {
        SCOPED_TRACE(shape.name);
        EXPECT_EQ(faults(shape.window), std::vector<std::string>{});
    }
}

// The index is added to the scene name because test names must be unique: the first two MainMenu
// states become MainMenu1 and MainMenu2.
INSTANTIATE_TEST_SUITE_P(
    Shipped, Screens,
    ::testing::Values(Screen{"Splash", {}, {}}, Screen{"MainMenu", {}, {}},
                      Screen{"MainMenu", {"UI/Settings"}, {"UI/Buttons", "UI/Title", "UI/Paw", "UI/Tagline"}},
                      Screen{"MainMenu", {"UI/Controls"}, {"UI/Buttons", "UI/Title", "UI/Paw", "UI/Tagline"}},
                      Screen{"MainMenu", {"UI/Loading"}, {}}, Screen{"LevelSelection", {}, {}},
                      Screen{"CharacterSelection", {"UI/Alert"}, {}}, Screen{"CharacterSelection", {"UI/Bought"}, {}},
                      Screen{"CharacterSelection", {"UI/Left", "UI/Play"}, {"UI/Buy", "UI/PricePanel"}},
                      Screen{"CatSelection", {"UI/Previous", "UI/Lock", "UI/BuyPanel"}, {}},
                      Screen{"CatSelection", {"UI/NotEnoughPoints"}, {}}, Screen{"CatSelection", {"UI/Bought"}, {}},
                      Screen{"CarSelection", {"UI/Left", "UI/Lock", "UI/BuyPanel"}, {}},
                      Screen{"CarSelection", {"UI/NotEnoughPoints"}, {}}, Screen{"CarSelection", {"UI/Bought"}, {}}),
    [](const ::testing::TestParamInfo<Screen>& screen) { return screen.param.scene + std::to_string(screen.index); });

}  // namespace
