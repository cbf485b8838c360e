#include "platform/window/FrameLoop.h"

#include <emscripten.h>

#include <memory>

namespace eng {

namespace {

void step(void* arg) {
    auto* frame = static_cast<std::function<bool()>*>(arg);
    if (!(*frame)()) emscripten_cancel_main_loop();
}

}  // namespace

// One step per animation frame (a timing of 0 asks for requestAnimationFrame). The loop keeps
// `frame` for the rest of the page's life; the call unwinds the caller's stack without running
// its destructors, so that nothing after it runs.
void runFrameLoop(std::function<bool()> frame) {
    auto* kept = new std::function<bool()>(std::move(frame));
    emscripten_set_main_loop_arg(step, kept, 0, true);
}

}  // namespace eng
