/*
 * Evaluates a curve by finding the pair of keys around a time and blending their values, and reads
 * curves from arrays of keys. The search relies on the time order that the reader enforces.
 */
#include "platform/anim/Curve.h"

#include "platform/core/AssetKinds.h"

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
            // For keys [0, 10] and [2, 20], time 0.5 gives 10 + 10 * 0.5 / 2 = 12.5.
            return span > 0 ? v0 + (v1 - v0) * (t - t0) / span : v1;
        }
    }
    // A NaN time gets here, since it fails each comparison above.
    return keys.back().second;
}

namespace {

std::shared_ptr<Asset> readCurve(AssetReading& in, const nlohmann::json& j, const std::string& path) {
    using json = nlohmann::json;
    const Resolver& r = in.resolver();
    auto curve = std::make_shared<Curve>();
    if (!j.is_array()) {
        in.fault(path, "expected keys [[time, value], ...], got " + describeJson(j));
        return curve;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        std::string at = path + "/" + std::to_string(i);
        const json& key = j[i];
        if (!key.is_array() || key.size() != 2) {
            in.fault(at, "expected a key [time, value], got " + describeJson(key));
            continue;
        }
        float t = 0, v = 0;
        if (!in.attempt(at + "/0", [&] { ValueTraits<float>::fromJson(t, key[0], r); }) ||
            !in.attempt(at + "/1", [&] { ValueTraits<float>::fromJson(v, key[1], r); }))
            continue;
        // Equal times are accepted and make a jump: with [1, 0] followed by [1, 5], time 1 gives 0
        // and any later time starts from 5. The comparison is with the last key kept, not with one
        // that was skipped.
        if (!curve->keys.empty() && t < curve->keys.back().first) {
            in.fault(at + "/0", "keys must be in time order, got " + describeJson(key[0]) + " after " +
                                    describeJson(json(curve->keys.back().first)));
            continue;
        }
        curve->keys.emplace_back(t, v);
    }
    return curve;
}

}  // namespace

ENG_ASSET_KIND(curve, "curves", Curve::kKind, 5, readCurve);

}  // namespace eng
