#pragma once
// A curve of values over time: keys [time, value], linear between keys, held before the first
// and after the last.
#include <utility>
#include <vector>

#include "platform/core/Assets.h"

namespace eng {

struct Curve : Asset {
    static constexpr std::string_view kKind = "curve";
    std::string_view kind() const override { return kKind; }
    std::vector<std::pair<float, float>> keys;
    float evaluate(float t) const;
};

}  // namespace eng
