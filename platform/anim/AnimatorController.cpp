#include "platform/anim/AnimatorController.h"

#include "platform/core/AssetKinds.h"

namespace eng {

namespace {

std::shared_ptr<Asset> readController(AssetReading& in, const nlohmann::json& j, const std::string& path) {
    if (in.expectObject(j, path, "an object {}")) in.allowKeys(j, path, {});
    return std::make_shared<AnimatorController>();
}

}  // namespace

ENG_ASSET_KIND(controller, "controllers", AnimatorController::kKind, 4, readController);

}  // namespace eng
