// The frame-time line of `--frame-stats`: the median, the 99th percentile and the longest of
// the frames' times, by nearest rank, whatever order the frames came in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FrameStats.h"

namespace {

TEST(FrameStats, SummaryTakesNearestRanksOfTheTimes) {
    struct Case {
        std::vector<double> milliseconds;
        std::string summary;
    };
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);
    std::vector<double> twoHundred;  // one slow frame in two hundred lies beyond the 99th percentile
    for (int i = 0; i < 199; ++i) twoHundred.push_back(0.5);
    twoHundred.push_back(40);
    for (const Case& c : std::vector<Case>{
             {{}, "frames 0"},
             {{3}, "frames 1: p50 3 ms, p99 3 ms, max 3 ms"},
             {{5, 1, 3}, "frames 3: p50 3 ms, p99 5 ms, max 5 ms"},
             {{1, 2}, "frames 2: p50 1 ms, p99 2 ms, max 2 ms"},
             {hundred, "frames 100: p50 50 ms, p99 99 ms, max 100 ms"},
             {twoHundred, "frames 200: p50 0.5 ms, p99 0.5 ms, max 40 ms"},
             {{0.0123456, 1234.4}, "frames 2: p50 0.0123 ms, p99 1234 ms, max 1234 ms"},
         }) {
        app::FrameStats stats;
        for (double ms : c.milliseconds) stats.add(ms / 1e3);
        EXPECT_EQ(stats.summary(), c.summary);
    }
}

}  // namespace
