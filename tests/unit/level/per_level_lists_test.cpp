// `puppy check` holds a scene's per-level lists to the game's count of levels: a level added to
// the scenes without the count, or the count raised without the scenes, is named there.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/scene/SceneManager.h"
#include "progress/Levels.h"
#include "tests/unit/support/Fixture.h"

namespace {

using nlohmann::json;

// The name follows `i` while the click's argument follows `choosing`, so a case can make a button
// that stands for one level and plays another. The call goes to "Menu", the object levelSelection
// gives the LevelSelection component.
json levelButton(int i, int choosing, bool withLock) {
    json button = {{"name", "Level" + std::to_string(i)},
                   {"components",
                    {{{"type", "Button"},
                      {"onClick", {{{"target", "Menu"}, {"call", "LevelSelection.PlayLevel"}, {"arg", choosing}}}}}}}};
    // Without a lock the button has no `children` key at all, rather than an empty list.
    if (withLock) button["children"] = {{{"name", "Lock"}}};
    return button;
}

// A level selection of `count` buttons, one of them (`odd`) choosing `oddChooses` or lockless.
json levelSelection(int count, int odd = -1, int oddChooses = -1, bool oddLocked = true) {
    json buttons = json::array();
    // The default `odd` of -1 matches no index, so every button is then whole. With (n, 4, 5)
    // button 4 calls PlayLevel(5); with (n, 2, 2, false) button 2 chooses its own level and lacks
    // just its lock, so one fault is expected and not two.
    for (int i = 0; i < count; ++i)
        buttons.push_back(levelButton(i, i == odd ? oddChooses : i, i == odd ? oddLocked : true));
    return {{"objects",
             {{{"name", "Menu"}, {"components", {{{"type", "LevelSelection"}, {"levels", "Levels"}}}}},
              {{"name", "Levels"}, {"children", buttons}}}}};
}

json names(int count) {
    json out = json::array();
    for (int i = 0; i < count; ++i) out.push_back("Level " + std::to_string(i));
    return out;
}

// The four counts are separate so that one list can be short while the others stay right, as in
// gameplay(n, n - 1, n, n).
json gameplay(int starts, int tasks, int activities, int titles) {
    json points = json::array(), children = json::array();
    for (int i = 0; i < starts; ++i) points.push_back("Starts/" + std::to_string(i));
    json startObjects = json::array();
    // An object is made for each start path, so "Starts/0" names a child that exists and the count
    // is the one thing that can be wrong.
    for (int i = 0; i < starts; ++i) startObjects.push_back({{"name", std::to_string(i)}});
    for (int i = 0; i < activities; ++i) children.push_back({{"name", "Activity" + std::to_string(i)}});
    return {{"objects",
             {{{"name", "Starts"}, {"children", startObjects}},
              {{"name", "GameManager"},
               {"components", {{{"type", "GameManager"}, {"PlayerPositions", points}, {"LevelTasks", names(tasks)}}}}},
              {{"name", "Activities"},
               {"components", {{{"type", "ActivityManager"}, {"Activities", "Activities"}}}},
               {"children", children}},
              {{"name", "Loading"}, {"components", {{{"type", "LoadingTitle"}, {"levelNames", names(titles)}}}}}}}};
}

struct ListCase {
    const char* name;
    json scene;
    std::vector<std::string> faults;  // after "<file>: "
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// whole scene.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

// The cases count from the game's own constant, so they follow it when it changes. They need it to
// be at least 5: with fewer levels there is no button 4 to choose wrongly.
const int n = Levels::kCount;
const std::string per = ", one for each of the game's " + std::to_string(n) + " levels (progress/Levels.h) expected";

// The fixture also serves a TEST_F below, which has no parameter and so must not call GetParam().
class PerLevelLists : public puppy_test::EngineTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(PerLevelLists, AreOneALevel) {
    const ListCase& c = GetParam();
    std::string file = tempDir().file("Scene.json");
    puppy_test::writeBytes(file, c.scene.dump());
    std::vector<std::string> expected;
    // The scene lies in a temporary directory, so its path can be put before the fault only at run
    // time.
    for (const auto& f : c.faults) expected.push_back(file + ": " + f);
    // The lists are compared whole and in order: an extra fault fails the test just as a lost one
    // does.
    EXPECT_EQ(eng::checkSceneFile(file), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, PerLevelLists,
    ::testing::Values(
        ListCase{"selection_whole", levelSelection(n), {}},
        ListCase{"selection_short",
                 levelSelection(n - 1),
                 {"Menu: LevelSelection.levels has " + std::to_string(n - 1) + " buttons" + per}},
        ListCase{"selection_long",
                 levelSelection(n + 1),
                 {"Menu: LevelSelection.levels has " + std::to_string(n + 1) + " buttons" + per}},
        ListCase{"button_choosing_another_level",
                 levelSelection(n, 4, 5),
                 {"Menu: LevelSelection.levels: button 4 (Level4) does not call LevelSelection.PlayLevel(4)"}},
        ListCase{"button_without_lock",
                 levelSelection(n, 2, 2, false),
                 {"Menu: LevelSelection.levels: button 2 (Level2) has no lock overlay"}},
        ListCase{"gameplay_whole", gameplay(n, n, n, n), {}},
        ListCase{"gameplay_a_level_more",
                 gameplay(n + 1, n + 1, n + 1, n + 1),
                 {"GameManager: GameManager.PlayerPositions has " + std::to_string(n + 1) + " entries" + per,
                  "GameManager: GameManager.LevelTasks has " + std::to_string(n + 1) + " entries" + per,
                  "Activities: ActivityManager.Activities has " + std::to_string(n + 1) + " activities" + per,
                  "Loading: LoadingTitle.levelNames has " + std::to_string(n + 1) + " names" + per}},
        ListCase{"gameplay_task_missing",
                 gameplay(n, n - 1, n, n),
                 {"GameManager: GameManager.LevelTasks has " + std::to_string(n - 1) + " entries" + per}}),
    [](const auto& p) { return std::string(p.param.name); });

// A file at fault in its values says only that: the lists of a scene not loaded are not asked.
TEST_F(PerLevelLists, AreNotAskedOfAFileThatDoesNotLoad) {
    // One button short, which would be a fault of its own if the lists were asked; the single line
    // expected below shows that they were not.
    json scene = levelSelection(n - 1);
    scene["objects"][0]["layer"] = "x";
    std::string file = tempDir().file("Scene.json");
    puppy_test::writeBytes(file, scene.dump());
    EXPECT_EQ(eng::checkSceneFile(file),
              std::vector<std::string>{file + ": /objects/0/layer: expected an integer, got \"x\""});
}

}  // namespace
