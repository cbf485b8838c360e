/*
 * Maps or unmaps an SDL window with plain Xlib calls on its native handle.
 */
#include "tests/window/OtherClient.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace puppy_window_test {

bool mapFromOutside(SDL_Window* window, bool mapped) {
    SDL_SysWMinfo wm;
    // SDL reads this version before it fills the struct.
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
    if (mapped)
        XMapWindow(wm.info.x11.display, wm.info.x11.window);
    else
        XUnmapWindow(wm.info.x11.display, wm.info.x11.window);
    // Xlib buffers requests, so without the flush this one could wait unsent.
    XFlush(wm.info.x11.display);
    return true;
}

}  // namespace puppy_window_test
