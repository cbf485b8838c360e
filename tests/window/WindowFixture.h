/*
 * Builds an engine, a temporary store and a window for each test, and offers helpers to load a
 * scene, push input and run frames. Pushed events wait in SDL's queue until frame() polls them, so
 * a test pushes, runs frames and then looks at the result. Positions come from the layout of the
 * canvas view, so a frame must be drawn after a change before shownAt() can tell where things are.
 */
#pragma once
// A game engine on a fresh store with the game's own scenes, and a window on it; real SDL
// events go in through SDL's queue as a player's would.
#include <SDL.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/GamePaths.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"
#include "platform/window/CanvasView.h"
#include "platform/window/GameWindow.h"
#include "tests/unit/support/Fixture.h"

namespace puppy_window_test {

class WindowTest : public ::testing::Test {
protected:
    // Game time for one frame: 50 frames make one second.
    static constexpr float kFrame = 0.02f;

    WindowTest() {
        engine.log().setEcho(false);
        engine.setStore(eng::PrefStore::open(dir.file("progress.db"), [](const std::string&) {}));
        engine.service<eng::SceneManager>().setSceneDir(app::gameSceneDir());
        eng::WindowOptions options;
        // Frames then do not wait for the display, so hundreds can run quickly.
        options.vsync = false;
        window = std::make_unique<eng::GameWindow>(engine, options);
    }

    // Ends with one whole frame, so the scene has been laid out and shownAt() works straight away.
    void start(const std::string& scene) {
        ASSERT_TRUE(engine.service<eng::SceneManager>().load(scene)) << scene;
        engine.flushEndOfFrame();
        frame();
    }
    const std::string& scene() { return engine.service<eng::SceneManager>().currentName(); }

    // One frame as the windowed game runs it: events, the engine, the drawing.
    void frame() {
        // Events come first so that the engine's step already sees them, and drawing comes last so
        // that it shows the outcome.
        window->pollEvents();
        engine.runFrame(kFrame);
        window->draw(kFrame);
        window->show();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    template <class F>
    bool frameUntil(F done, int most) {
        // The condition is tested before each frame and once more after the last, so it may hold
        // at once with no frame run, and a success on the final frame still counts.
        for (int i = 0; i < most && !done(); ++i) frame();
        return done();
    }

    // Where the player sees the object's button, in window units; fails when it is not shown.
    glm::vec2 shownAt(const std::string& path) {
        eng::GameObject* o = engine.find(path);
        EXPECT_NE(o, nullptr) << path;
        for (const eng::UiBox& b : window->canvas().layout().boxes)
            if (b.object == o) return (b.min + b.max) * 0.5f;
        ADD_FAILURE() << path << " is not on the screen";
        return {-1, -1};
    }

    void pushMouse(Uint32 type, glm::vec2 at) {
        SDL_Event e{};
        e.type = type;
        // The event names this test's window as its target, as a real one would.
        Uint32 id = SDL_GetWindowID(window->window().sdl());
        // Motion and button data are different members of SDL's event union, so just the one that
        // fits the type may be filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = id;
            e.motion.x = int(at.x);
            e.motion.y = int(at.y);
        } else {
            e.button.windowID = id;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = int(at.x);
            e.button.y = int(at.y);
        }
        // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a
        // negative number on error.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void click(glm::vec2 at) {
        pushMouse(SDL_MOUSEMOTION, at);
        pushMouse(SDL_MOUSEBUTTONDOWN, at);
        pushMouse(SDL_MOUSEBUTTONUP, at);
    }
    void pushKey(SDL_Scancode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window->window().sdl());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = key;
        // Both the physical key and the symbol it has in the current layout are set, as in a real
        // key event.
        e.key.keysym.sym = SDL_GetKeyFromScancode(key);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    // Members go in reverse order: the window before the engine it draws, and the directory last,
    // after the engine whose store lies in it.
    puppy_test::TempDir dir;
    eng::Engine engine;
    std::unique_ptr<eng::GameWindow> window;
};

}  // namespace puppy_window_test
