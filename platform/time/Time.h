#pragma once
// Frame clock: scaled time, the fixed physics step and its accumulator.
#include <cstdint>

namespace eng {

struct Time {
    double time = 0;  // scaled seconds since start
    double unscaledTime = 0;
    float deltaTime = 0;  // unscaled frame time x time scale
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    // A frame that falls further behind than this many steps (one second of the default step)
    // is a stall, not play: the steps past it are dropped rather than run.
    int maxPhysicsStepsPerFrame = 50;
    uint64_t frame = 0;
    double physicsAccumulator = 0;
};

}  // namespace eng
