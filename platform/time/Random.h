#pragma once
// The engine's one random generator; a seed fixes it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    static constexpr uint64_t kDefaultSeed = 5489u;  // the generator's own
    explicit Random(uint64_t seed = kDefaultSeed) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Integer from [min, max); min when the range is empty.
    int range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(gen_);
    }
    // Real from [min, max].
    float range(float min, float max) {
        if (max <= min) return min;
        // Rounding in the distribution can step one value past the widened top.
        return std::min(max, std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(gen_));
    }
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 gen_;
};

}  // namespace eng
