#pragma once
// Assets a scene file declares; fields refer to them as "<kind>:<name>".
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace eng {

struct Asset {
    std::string name;
    virtual ~Asset() = default;
    virtual std::string_view kind() const = 0;
};

struct AudioClip : Asset {
    static constexpr std::string_view kKind = "clip";
    std::string_view kind() const override { return kKind; }
    float length = 0;
    std::string file;
};

struct Material : Asset {
    static constexpr std::string_view kKind = "material";
    std::string_view kind() const override { return kKind; }
    Color color{};
    bool emissive = false;
};

struct Sprite : Asset {
    static constexpr std::string_view kKind = "sprite";
    std::string_view kind() const override { return kKind; }
};

struct AnimatorController : Asset {
    static constexpr std::string_view kKind = "controller";
    std::string_view kind() const override { return kKind; }
};

// Keys [time, value], linear between keys, held before the first and after the last.
struct Curve : Asset {
    static constexpr std::string_view kKind = "curve";
    std::string_view kind() const override { return kKind; }
    std::vector<std::pair<float, float>> keys;
    float evaluate(float t) const;
};

// A call configured in a scene: target object, "Type.Operation" (or "GameObject.SetActive"), argument.
struct SceneCall {
    Ref<GameObject> target;
    std::string type;
    std::string operation;
    nlohmann::json arg;  // null when the operation takes none
};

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

template <class A>
using AssetRef = std::shared_ptr<const A>;

}  // namespace eng
