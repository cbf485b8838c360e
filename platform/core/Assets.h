#pragma once
// Assets a scene file declares; fields refer to them as "<kind>:<name>". Each kind lives with
// the module that uses it and registers its reader there (core/AssetKinds.h).
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Ref.h"

namespace eng {

struct Asset {
    std::string name;
    virtual ~Asset() = default;
    virtual std::string_view kind() const = 0;
};

template <class A>
using AssetRef = std::shared_ptr<const A>;

// A call configured in a scene: target object, "Type.Operation" (or "GameObject.SetActive"), argument.
struct SceneCall {
    Ref<GameObject> target;
    std::string type;
    std::string operation;
    nlohmann::json arg;  // null when the operation takes none
};

}  // namespace eng
