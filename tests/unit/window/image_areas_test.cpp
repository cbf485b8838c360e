#include <gtest/gtest.h>

#include "platform/window/ImageAreas.h"

namespace {

using Boxes = std::vector<glm::ivec4>;

bool overlap(const glm::ivec4& a, const glm::ivec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

TEST(ImageAreas, BoxesFarApartStayApartAndOnesThatOverlapOrCostLittleJoined) {
    struct Case {
        const char* what;
        Boxes given;
        int slack;
        size_t most;
        Boxes joined;
    } cases[] = {
        {"two far apart", {{0, 0, 10, 10}, {100, 100, 110, 110}}, 20, 8, {{0, 0, 10, 10}, {100, 100, 110, 110}}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 20, 20}}, 0, 8, {{0, 0, 20, 20}}},
        {"side by side, nothing added", {{0, 0, 10, 10}, {10, 0, 20, 10}}, 0, 8, {{0, 0, 20, 10}}},
        {"a gap within the slack", {{0, 0, 10, 10}, {12, 0, 22, 10}}, 20, 8, {{0, 0, 22, 10}}},
        {"a gap beyond it", {{0, 0, 10, 10}, {13, 0, 23, 10}}, 20, 8, {{0, 0, 10, 10}, {13, 0, 23, 10}}},
        // The first two join, and their joint box then reaches the third.
        {"a chain", {{0, 0, 10, 10}, {8, 0, 30, 10}, {5, 9, 12, 40}}, 0, 8, {{0, 0, 30, 40}}},
        {"empty ones dropped", {{5, 5, 5, 9}, {0, 0, 3, 3}, {7, 7, 6, 9}}, 0, 8, {{0, 0, 3, 3}}},
        // Three where one is allowed: the two nearest first, then the last.
        {"over the most", {{0, 0, 10, 10}, {20, 0, 30, 10}, {500, 500, 510, 510}}, 0, 2, {{0, 0, 30, 10}, {500, 500, 510, 510}}},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::joinAreas(c.given, c.slack, c.most), c.joined) << c.what;
}

TEST(ImageAreas, JoinsForcedByTheMostLeaveNoBoxesOverlapping) {
    // Joining the two nearest of these makes a box across the middle one's row.
    const Boxes joined = eng::joinAreas({{0, 0, 10, 10}, {0, 40, 10, 50}, {5, 20, 100, 30}, {300, 300, 310, 310}}, 0, 3);
    ASSERT_LE(joined.size(), 3u);
    for (size_t i = 0; i < joined.size(); ++i)
        for (size_t j = i + 1; j < joined.size(); ++j) EXPECT_FALSE(overlap(joined[i], joined[j])) << i << " " << j;
}

}  // namespace
