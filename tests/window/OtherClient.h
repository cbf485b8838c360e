#pragma once
// What another program on the same X server does to the game's window (xdotool, a taskbar):
// kept apart, since Xlib's macros clash with the engine's names.
struct SDL_Window;

namespace puppy_window_test {

// Unmaps (`mapped` false) or maps the window from outside SDL; false when it is no X11 window.
bool mapFromOutside(SDL_Window* window, bool mapped);

}  // namespace puppy_window_test
