#pragma once
// What is left after paying a price: stored amounts and scene prices are plain 32-bit values,
// so an odd one (a negative price, say) stops at the limit instead of wrapping.
#include <cstdint>
#include <limits>

inline int afterPaying(int held, int price) {
    const std::int64_t left = std::int64_t(held) - std::int64_t(price);
    if (left > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (left < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(left);
}
