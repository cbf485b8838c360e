#pragma once
// Adds stored 32-bit counters without wrapping: cash near the limit stays at the limit instead
// of turning negative.
#include <cstdint>
#include <limits>

inline int addSaturated(int a, int b) {
    const std::int64_t sum = std::int64_t(a) + std::int64_t(b);
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(sum);
}
