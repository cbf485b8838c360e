#include <fstream>

#include "tests/window/WindowFixture.h"

namespace puppy_window_test {
namespace {

using Input = WindowTest;

TEST_F(Input, AMouseClickOnPlayOpensTheLevelSelectionAndOneBesideItDoesNot) {
    start("MainMenu");
    glm::vec2 play = shownAt("UI/Buttons/Play");
    // Down on the button but up beside it is no click, and nor is a click on the backdrop.
    pushMouse(SDL_MOUSEBUTTONDOWN, play);
    pushMouse(SDL_MOUSEBUTTONUP, {5, 5});
    click({5, 5});
    frames(30);
    EXPECT_EQ(scene(), "MainMenu");

    click(play);
    EXPECT_TRUE(frameUntil([&] { return scene() == "LevelSelection"; }, 300)) << "still in " << scene();
}

TEST_F(Input, HeldKeysWalkTheDogAndLettingGoStopsIt) {
    start("GamePlay");
    eng::GameObject* dog = engine.find("Characters/Dogs/Dog0");
    ASSERT_NE(dog, nullptr);
    eng::GameObject* task = engine.find("UI/Panels/Task");
    ASSERT_NE(task, nullptr);
    // The level opens with its cutscene; skipped, its end puts the level's task over a paused
    // game until the player closes it.
    eng::GameObject* skip = engine.find("UI/SkipCutscene");
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(frameUntil([&] { return skip->activeInHierarchy(); }, 100));
    frame();
    click(shownAt("UI/SkipCutscene"));
    ASSERT_TRUE(frameUntil([&] { return dog->activeInHierarchy() && task->activeInHierarchy(); }, 100));
    frame();
    click(shownAt("UI/Panels/Task/Close"));
    ASSERT_TRUE(frameUntil([&] { return engine.timeScale() == 1; }, 20));
    frames(75);  // the dog is held where it was placed for the first second
    eng::Vec3 before = dog->node().position();
    frames(25);
    EXPECT_NEAR(eng::Vec3::distance(dog->node().position(), before), 0, 0.05) << "nothing pressed, it stands";

    pushKey(SDL_SCANCODE_W, true);
    frames(50);
    eng::Vec3 walked = dog->node().position();
    EXPECT_GT(walked.z - before.z, 0.5f) << "W walks it away from the camera";

    pushKey(SDL_SCANCODE_W, false);
    frames(10);
    eng::Vec3 stopped = dog->node().position();
    frames(25);
    EXPECT_NEAR(eng::Vec3::distance(dog->node().position(), stopped), 0, 0.05) << "let go, it stops";

    pushKey(SDL_SCANCODE_RIGHT, true);
    frames(50);
    pushKey(SDL_SCANCODE_RIGHT, false);
    EXPECT_GT(dog->node().position().x - stopped.x, 0.5f) << "the right arrow walks it right";
}

}  // namespace
}  // namespace puppy_window_test

namespace puppy_window_test {
namespace {

using Drag = WindowTest;

// In a window half the canvas's size, a dragged item still keeps under the pointer: the drag
// reaches the game in canvas units, not window pixels.
TEST_F(Drag, ADraggedItemKeepsUnderThePointerInAWindowOfAnotherSize) {
    window.reset();
    eng::WindowOptions options;
    options.vsync = false;
    options.width = 640;
    options.height = 360;
    window = std::make_unique<eng::GameWindow>(engine, options);
    std::ofstream(dir.file("Drag.json")) << R"({"objects": [
        {"name": "UI", "components": [{"type": "Canvas"}], "children": [
          {"name": "Slot", "components": [{"type": "UiRect", "anchoredPosition": [300, 200]}]},
          {"name": "Brush", "components": [
            {"type": "UiRect", "anchoredPosition": [300, 200], "size": [80, 80]}, {"type": "CanvasGroup"},
            {"type": "Image"}, {"type": "BoxCollider2D", "size": [80, 80]},
            {"type": "DragDrop", "slot": "UI/Slot", "canvas": "UI"}]}]}]})";
    engine.service<eng::SceneManager>().setSceneDir(dir.path().string());
    start("Drag");
    frame();
    const glm::vec2 from = shownAt("UI/Brush");
    pushMouse(SDL_MOUSEMOTION, from);
    pushMouse(SDL_MOUSEBUTTONDOWN, from);
    frame();
    for (float dx : {40.0f, 80.0f, 120.0f}) {
        pushMouse(SDL_MOUSEMOTION, from + glm::vec2(dx, 0));
        frame();
    }
    frame();
    EXPECT_NEAR(shownAt("UI/Brush").x, from.x + 120, 2) << "the item is drawn under the pointer";
    pushMouse(SDL_MOUSEBUTTONUP, from + glm::vec2(120, 0));
    frame();
}

}  // namespace
}  // namespace puppy_window_test
