#include "platform/render/Sprite.h"

#include "platform/core/AssetKinds.h"

namespace eng {

namespace {

std::shared_ptr<Asset> readSprite(AssetReading& in, const nlohmann::json& j, const std::string& path) {
    if (in.expectObject(j, path, "an object {}")) in.allowKeys(j, path, {});
    return std::make_shared<Sprite>();
}

}  // namespace

ENG_ASSET_KIND(sprite, "sprites", Sprite::kKind, 3, readSprite);

}  // namespace eng
