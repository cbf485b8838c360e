#pragma once
// A player who does anything at all: moves the stick, presses keys, clicks whatever button can
// be clicked and drags whatever can be dragged, from a seeded generator, between frames, the way
// a scenario's steps do.
#include <cstdint>
#include <random>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace app {

struct InputCounts {
    uint64_t stick = 0, keys = 0, clicks = 0, drags = 0, drops = 0, pointerDowns = 0;
};

class RandomPlayer {
public:
    RandomPlayer(eng::Engine& engine, uint64_t seed) : engine_(engine), rng_(seed) {}

    // Some input, or none, before the next frame.
    void act();
    // A drag under way ends (its objects are about to go with the scene).
    void letGo();
    const InputCounts& counts() const { return counts_; }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    float between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    template <class V>
    auto& pick(V& v) {
        return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng_)];
    }
    void moveStick();
    void pressOrRelease();
    void clickSomething();
    void startDrag();
    void continueDrag();

    eng::Engine& engine_;
    std::mt19937_64 rng_;
    InputCounts counts_;
    // The drag under way: its object, where the pointer is, and the frames it has left.
    eng::ObjectId dragged_{};
    eng::Vec2 pointer_{};
    int dragFrames_ = 0;
};

}  // namespace app
