/*
 * Runs checkSceneFile() over FreeKick.json from the source tree and fails with the first fault it
 * returns.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/SceneManager.h"

namespace {

TEST(FreeKickScene, LoadsWithoutAFault) {
    std::vector<std::string> faults = eng::checkSceneFile(std::string(PUPPY_SOURCE_DIR) + "/scenes/FreeKick.json");
    EXPECT_TRUE(faults.empty()) << faults.front();
}

}  // namespace
