#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

nlohmann::json sceneFile(const std::string& name) {
    std::ifstream in(std::string(PUPPY_SOURCE_DIR) + "/scenes/" + name + ".json");
    nlohmann::json scene = nlohmann::json::parse(in);
    scene.erase("name");
    return scene;
}

struct Copy {
    const char* carScreenName;
    const char* screen;
};

class CarScreenTargets : public ::testing::TestWithParam<Copy> {};

// The car screen leaves for scenes of its own names; they must be the screens players know.
TEST_P(CarScreenTargets, AreTheScreenUnderAnotherName) {
    EXPECT_EQ(sceneFile(GetParam().carScreenName), sceneFile(GetParam().screen));
}

INSTANTIATE_TEST_SUITE_P(Scenes, CarScreenTargets,
                         ::testing::Values(Copy{"Main Menu", "MainMenu"}, Copy{"Level Selection", "LevelSelection"}));

}  // namespace
