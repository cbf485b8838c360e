#pragma once
// A timeline: how long it runs, objects shown over spans of it, and calls made at set times.
#include <vector>

#include "platform/core/Assets.h"

namespace eng {

struct TimelineAsset : Asset {
    static constexpr std::string_view kKind = "timeline";
    std::string_view kind() const override { return kKind; }
    struct Activation {
        Ref<GameObject> object;
        double from = 0, to = 0;
    };
    struct Call {
        double at = 0;
        SceneCall call;
    };
    double duration = 0;
    std::vector<Activation> activations;
    std::vector<Call> calls;
};

}  // namespace eng
