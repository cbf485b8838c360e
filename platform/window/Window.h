#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context.
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace eng {

// No display to open a window on (no X server, no Wayland compositor).
struct NoDisplay : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    int width = 1280, height = 720;
    bool vsync = true;
    std::string title = "Puppy";
    // The scene's resolution as a fraction of the window's; 0: the window's own, but 3/4 on a
    // software renderer.
    float sceneScale = 0;
    // Keeps the size asked for even when the player's setting is full screen (a screenshot).
    bool fixedSize = false;
};

class Window {
public:
    // Throws NoDisplay without a display, std::runtime_error when it has no OpenGL 3.3.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    void* glContext() const { return context_; }
    // In pixels, which may differ from the window's size on a high-density screen.
    int pixelWidth() const;
    int pixelHeight() const;
    // The largest picture side the OpenGL context can draw into.
    int largestSide() const;
    void swap();
    // Full screen at the desktop's resolution, or back in the window.
    void setFullScreen(bool full);

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace eng
