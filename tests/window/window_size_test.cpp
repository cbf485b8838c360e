// A window the player hides, minimises or shrinks to nothing: the game goes on, and nothing is
// laid out at sizes that are not numbers.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>

#include "tests/window/OtherClient.h"
#include "tests/window/WindowFixture.h"

namespace puppy_window_test {
namespace {

bool finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

class WindowSize : public WindowTest {
protected:
    // Frames with the window as it is, the game's clock moving on through them.
    void playOn(int n) {
        float before = engine.time().unscaledTime;
        frames(n);
        EXPECT_GT(engine.time().unscaledTime, before + 0.9f * kFrame * float(n)) << "the game stood still";
    }
    void expectLaidOutInNumbers() {
        const eng::UiLayout& layout = window->canvas().layout();
        EXPECT_TRUE(std::isfinite(layout.scale) && layout.scale > 0) << layout.scale;
        for (const eng::UiBox& b : layout.boxes) EXPECT_TRUE(finite(b.min) && finite(b.max)) << b.object->name();
        EXPECT_TRUE(std::isfinite(window->canvas().stickRadius()));
    }
    SDL_Window* sdl() { return window->window().sdl(); }
};

// Unmapped by another program (as `xdotool windowunmap` does), the window counts as minimised
// and has no size to draw at: nothing is drawn, the game plays on, and the canvas comes back
// once the window does.
TEST_F(WindowSize, AnUnmappedWindowDrawsNothingAndTheGameGoesOn) {
    start("GamePlay");
    frames(5);
    ASSERT_TRUE(mapFromOutside(sdl(), false)) << SDL_GetError();
    ASSERT_TRUE(frameUntil([&] { return (SDL_GetWindowFlags(sdl()) & SDL_WINDOW_MINIMIZED) != 0; }, 100));
    playOn(50);
    EXPECT_TRUE(window->canvas().layout().boxes.empty());
    ASSERT_TRUE(mapFromOutside(sdl(), true));
    ASSERT_TRUE(frameUntil([&] { return !window->canvas().layout().boxes.empty(); }, 200));
    expectLaidOutInNumbers();
}

TEST_F(WindowSize, AWindowOfOnePixelDrawsInNumbers) {
    start("GamePlay");
    SDL_SetWindowSize(sdl(), 1, 1);
    playOn(20);
    expectLaidOutInNumbers();
}

// Minimised by a window manager (here twm), as a player's click on its button does.
TEST_F(WindowSize, AMinimisedWindowDrawsNothingAndTheGameGoesOn) {
    pid_t wm = ::fork();
    if (wm == 0) {
        ::execlp("twm", "twm", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(wm, 0);
    struct Stop {
        pid_t pid;
        ~Stop() {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    } stopWm{wm};
    start("MainMenu");
    // The window manager takes over the window once it runs; a minimise asks it to act.
    bool minimised = false;
    for (int tries = 0; tries < 50 && !minimised; ++tries) {
        int status = 0;
        if (::waitpid(wm, &status, WNOHANG) == wm) GTEST_SKIP() << "no twm to minimise the window";
        SDL_MinimizeWindow(sdl());
        frames(5);
        minimised = SDL_GetWindowFlags(sdl()) & SDL_WINDOW_MINIMIZED;
    }
    ASSERT_TRUE(minimised) << "the window manager did not minimise the window";
    playOn(50);
    EXPECT_TRUE(window->canvas().layout().boxes.empty());
    // Mapped again, as a click on its icon does.
    ASSERT_TRUE(mapFromOutside(sdl(), true));
    ASSERT_TRUE(frameUntil([&] { return !window->canvas().layout().boxes.empty(); }, 200));
    expectLaidOutInNumbers();
}

}  // namespace
}  // namespace puppy_window_test
