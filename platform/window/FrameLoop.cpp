/*
 * Calls `frame` again and again until it first returns false.
 */
#include "platform/window/FrameLoop.h"

namespace eng {

void runFrameLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}

}  // namespace eng
