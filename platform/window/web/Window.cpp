#include "platform/window/Window.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace eng {

// The page's canvas is the window, on WebGL2 (an OpenGL ES 3.0 context). Its size follows the
// canvas's size in the page, in the screen's own pixels (SDL reads the device pixel ratio), and
// swapping is the browser's, once per animation frame.
Window::Window(const WindowOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw NoDisplay(std::string("no canvas to draw on (") + SDL_GetError() + ")");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(options.title.c_str(), 0, 0, options.width, options.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_Quit();
        throw NoDisplay("no canvas to draw on (" + why + ")");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw std::runtime_error("no WebGL2 context (" + why + ")");
    }
    SDL_GL_MakeCurrent(window_, context_);
}

}  // namespace eng
