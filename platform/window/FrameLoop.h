#pragma once
// How the game's frames are stepped: `frame` runs once per picture shown until it returns
// false. On the desktop that is a loop that returns then. In the browser a page may not block,
// so the browser steps it once per animation frame and this never returns: whatever `frame`
// reaches must live on the heap, not on the caller's stack (web/FrameLoop.cpp).
#include <functional>

namespace eng {

void runFrameLoop(std::function<bool()> frame);

}  // namespace eng
