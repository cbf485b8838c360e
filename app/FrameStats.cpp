#include "app/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"

namespace app {

namespace {

std::string milliseconds(double seconds) {
    char text[32];
    const double ms = seconds * 1e3;
    std::snprintf(text, sizeof text, ms < 1000 ? "%.3g ms" : "%.0f ms", ms);  // three figures, no exponent
    return text;
}

}  // namespace

void FrameStats::runFrame(eng::Engine& engine, float dt) {
    const auto start = std::chrono::steady_clock::now();
    engine.runFrame(dt);
    seconds_.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

std::string FrameStats::summary() const {
    std::string line = "frames " + std::to_string(seconds_.size());
    if (seconds_.empty()) return line;
    std::vector<double> sorted = seconds_;
    std::sort(sorted.begin(), sorted.end());
    // The nearest rank: the smallest time that at least p of the frames do not exceed.
    auto rank = [&](double p) { return sorted[size_t(std::max(1.0, std::ceil(p * double(sorted.size())))) - 1]; };
    return line + ": p50 " + milliseconds(rank(0.5)) + ", p99 " + milliseconds(rank(0.99)) + ", max " +
           milliseconds(sorted.back());
}

}  // namespace app
