#pragma once
// How long a run's frames took on the clock: each frame's time, and the line that sums them up
// (the median, the 99th percentile and the longest).
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace app {

class FrameStats {
public:
    // Runs one frame and keeps how long it took.
    void runFrame(eng::Engine& engine, float dt);
    void add(double seconds) { seconds_.push_back(seconds); }
    void add(const std::vector<double>& seconds) { seconds_.insert(seconds_.end(), seconds.begin(), seconds.end()); }
    const std::vector<double>& seconds() const { return seconds_; }

    // "frames 500: p50 0.0213 ms, p99 0.407 ms, max 37.7 ms"; "frames 0" when none ran.
    std::string summary() const;

private:
    std::vector<double> seconds_;
};

}  // namespace app
