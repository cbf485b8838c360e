/*
 * Interpolates linearly between keys in ascending time and holds the end values outside them.
 */
#include "platform/core/Assets.h"

namespace eng {

float Curve::evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        auto [t1, v1] = keys[i];
        if (t <= t1) {
            auto [t0, v0] = keys[i - 1];
            float span = t1 - t0;
            // Keys (1, 10) and (3, 20) at t = 2 give 10 + 10 * 1 / 2 = 15.
            return span > 0 ? v0 + (v1 - v0) * (t - t0) / span : v1;
        }
    }
    return keys.back().second;
}

}  // namespace eng
