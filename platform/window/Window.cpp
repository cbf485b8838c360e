#include "platform/window/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace eng {

Window::Window(const WindowOptions& options) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool driverAsked = asked && *asked;
    // Without XDG_RUNTIME_DIR no Wayland compositor can be reached, and Wayland's library would
    // say so on the error output before SDL moves on: SDL tries the others only.
    if (!driverAsked && !std::getenv("XDG_RUNTIME_DIR")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    int status = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    // An X server that is still starting (a fresh Xvfb) refuses the first connections.
    const char* display = std::getenv("DISPLAY");
    for (int tries = 0; status != 0 && display && *display && tries < 10; ++tries) {
        SDL_Delay(200);
        status = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }
    if (status != 0) throw NoDisplay(std::string("no display to open a window on (") + SDL_GetError() + ")");
    // With no display SDL falls back on a driver that shows nothing: a game no one can see,
    // running for ever. Only a player who asked for such a driver gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !driverAsked) {
        SDL_Quit();
        throw NoDisplay("no display to open a window on (SDL found only its " + driver + " video driver)");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_Quit();
        throw NoDisplay("cannot open a window (" + why + ")");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw std::runtime_error("no OpenGL 3.3 core context (" + why + ")");
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
}

}  // namespace eng
