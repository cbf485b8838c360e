// The car screen leaves for scenes of its own names; they must be the screens players know,
// under the names the car screen asked for.
#include <string>

#include <gtest/gtest.h>

#include "frontend/LevelSelection.h"
#include "frontend/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "tests/unit/support/Fixture.h"

namespace {

struct Target {
    const char* carScreenName;
    const char* screen;  // its controller's object and type
};
void PrintTo(const Target& c, std::ostream* os) { *os << c.carScreenName; }

class CarScreenTargets : public puppy_test::EngineTest, public ::testing::WithParamInterface<Target> {};

TEST_P(CarScreenTargets, AreTheScreenUnderAnotherName) {
    auto& scenes = engine.service<eng::SceneManager>();
    scenes.setSceneDir(std::string(PUPPY_SOURCE_DIR) + "/scenes");
    ASSERT_TRUE(scenes.load(GetParam().carScreenName)) << scenes.lastError();
    engine.flushEndOfFrame();
    EXPECT_EQ(scenes.currentName(), GetParam().carScreenName);
    eng::GameObject* controller = engine.find(GetParam().screen);
    ASSERT_NE(controller, nullptr);
    const std::string type = GetParam().screen;
    EXPECT_TRUE(type == "MainMenu" ? controller->getComponent<MainMenu>() != nullptr
                                   : controller->getComponent<LevelSelection>() != nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CarScreenTargets,
                         ::testing::Values(Target{"Main Menu", "MainMenu"}, Target{"Level Selection", "LevelSelection"}));

}  // namespace
