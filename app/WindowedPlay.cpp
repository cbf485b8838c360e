#include "app/WindowedPlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/GameSound.h"
#include "app/Options.h"
#ifdef PUPPY_WEB
#include "app/WebPage.h"
#endif
#include "platform/core/Engine.h"
#include "platform/core/OutputFile.h"
#include "platform/window/FrameLoop.h"
#include "platform/window/GameWindow.h"

namespace app {

namespace {

constexpr float kFixedFrame = 0.02f;
// A long stall (a dragged window, a breakpoint) is not played as one long step.
constexpr float kLongestFrame = 0.1f;
// A side past this takes gigabytes and minutes to draw and save.
constexpr int kMaxSide = 8192;

int side(const std::string& text, const std::string& whole) {
    std::optional<unsigned long long> v = wholeNumber(text);
    if (!v || *v < 64 || *v > kMaxSide)
        throw UsageError("--size needs WIDTHxHEIGHT, each 64 to " + std::to_string(kMaxSide) + ", got \"" + whole +
                         "\"");
    return int(*v);
}

// A screenshot run ends at once on SIGINT or SIGTERM, without a picture.
volatile std::sig_atomic_t g_stopSignal = 0;
void stopOn(int signal) { g_stopSignal = signal; }

}  // namespace

WindowedPlay windowedPlayOptions(const Options& opts) {
    WindowedPlay play;
    if (opts.has("--size")) {
        const std::string& s = opts.values.at("--size");
        size_t x = s.find('x');
        if (x == std::string::npos) throw UsageError("--size needs WIDTHxHEIGHT, got \"" + s + "\"");
        play.width = side(s.substr(0, x), s);
        play.height = side(s.substr(x + 1), s);
    }
    if (opts.has("--at") && !opts.has("--screenshot")) throw UsageError("--at goes with --screenshot FILE");
    if (opts.has("--screenshot")) {
        play.screenshot = opts.values.at("--screenshot");
        if (play.screenshot->empty()) throw UsageError("--screenshot needs a file path, got \"\"");
    }
    if (opts.has("--at")) {
        const std::string& t = opts.values.at("--at");
        std::optional<double> v = realNumber(t);
        if (!v || !std::isfinite(*v) || *v < 0 || *v > 3600)
            throw UsageError("--at needs seconds from 0 to 3600, got \"" + t + "\"");
        play.at = *v;
    }
    return play;
}

int playWindowed(eng::Engine& engine, const WindowedPlay& play, const std::function<void()>& eachFrame) {
    if (play.screenshot) {
        try {
            eng::OutputFile probe(*play.screenshot);  // dropped unwritten: the file before stays
        } catch (const std::runtime_error& e) {
            std::fprintf(stderr, "puppy: cannot write the screenshot %s: %s\n", play.screenshot->c_str(), e.what());
            return 2;
        }
        // Before the window: SDL leaves handlers it finds in place.
        std::signal(SIGINT, stopOn);
        std::signal(SIGTERM, stopOn);
    }
    eng::WindowOptions options;
    options.width = play.width;
    options.height = play.height;
    // A screenshot is taken on the game's clock, as fast as it draws.
    options.vsync = !play.screenshot;
    options.fixedSize = bool(play.screenshot);
    std::unique_ptr<eng::GameWindow> window;
    try {
        window = std::make_unique<eng::GameWindow>(engine, options);
    } catch (const eng::NoDisplay& e) {
        std::fprintf(stderr, "puppy: %s; play without a window: puppy play --headless --seconds S\n", e.what());
        return 2;
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "puppy: %s\n", e.what());
        return 2;
    }
    if (int largest = std::min(window->window().largestSide(), kMaxSide);
        play.width > largest || play.height > largest) {
        std::fprintf(stderr, "puppy: --size %dx%d is larger than this display draws (%d a side at most)\n", play.width,
                     play.height, largest);
        return 2;
    }
    // Only once there is a window: without a display the player is told that alone.
    startSound(engine);
#ifdef PUPPY_WEB
    startPage(engine);
#endif
    if (play.screenshot) {
        // Frames of the same length as the headless game's, so that a screenshot shows the same moment every time.
        while (engine.time().unscaledTime + kFixedFrame / 2 < play.at && !g_stopSignal) {
            window->pollEvents();
            engine.runFrame(kFixedFrame);
            eachFrame();
            window->draw(kFixedFrame);
        }
        if (g_stopSignal) return 128 + g_stopSignal;
        window->draw(0);
        try {
            eng::writePng(window->pixels(), *play.screenshot);
        } catch (const std::runtime_error& e) {
            std::fprintf(stderr, "puppy: %s\n", e.what());
            return 1;
        }
        std::printf("puppy: wrote %s (%.2f s)\n", play.screenshot->c_str(), engine.time().unscaledTime);
        return 0;
    }
    // The loop keeps what it steps: in the browser it outlives this call.
    eng::runFrameLoop([&engine, play, eachFrame, window = std::shared_ptr<eng::GameWindow>(std::move(window)),
                  last = SDL_GetPerformanceCounter(), owed = 0.0]() mutable {
        if (!window->pollEvents()) return false;
        uint64_t now = SDL_GetPerformanceCounter();
        float dt = std::min(kLongestFrame, float(double(now - last) / double(SDL_GetPerformanceFrequency())));
        last = now;
        if (play.fixedFrames) {
            for (owed += dt; owed >= kFixedFrame; owed -= kFixedFrame) {
                engine.runFrame(kFixedFrame);
                eachFrame();
            }
        } else {
            engine.runFrame(dt);
            eachFrame();
        }
        window->draw(dt);
        window->show();
        return true;
    });
    return 0;
}

}  // namespace app
