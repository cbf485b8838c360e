#pragma once
// The game in a desktop window, and screenshots of it.
#include <functional>
#include <optional>
#include <string>

namespace eng {
class Engine;
}

namespace app {

struct Options;

struct WindowedPlay {
    int width = 1280, height = 720;
    std::optional<std::string> screenshot;
    double at = 0;  // seconds of play before the screenshot is taken
    // Frames of exactly the headless game's length, as many as the clock owes, instead of one
    // frame of whatever time passed per picture shown.
    bool fixedFrames = false;
};

// --size WxH, --screenshot FILE, --at SECONDS; throws UsageError for a bad one.
WindowedPlay windowedPlayOptions(const Options& opts);

// Plays until the window is closed (or the screenshot is written); the exit status. Without a
// display it says so in one line and returns 2.
int playWindowed(eng::Engine& engine, const WindowedPlay& play, const std::function<void()>& eachFrame);

}  // namespace app
