/*
 * Registers the reader of "sprites" assets, which makes a Sprite from an object whose one key,
 * "shape", must hold a known name.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <array>

#include "platform/core/AssetKinds.h"

namespace eng {

namespace {

constexpr std::array<std::string_view, 6> kShapes{"padlock", "star", "coin", "tick", "paw", "panel"};

std::shared_ptr<Asset> readSprite(AssetReading& in, const nlohmann::json& j, const std::string& path) {
    auto sprite = std::make_shared<Sprite>();
    // A value that is no object still gives a sprite, with no shape.
    if (!in.expectObject(j, path, "a sprite {\"shape\"}")) return sprite;
    in.allowKeys(j, path, {"shape"});
    // Leaving the key out is allowed and skips the check against kShapes.
    if (auto v = j.find("shape"); v != j.end())
        in.attempt(path + "/shape", [&] {
            ValueTraits<std::string>::fromJson(sprite->shape, *v, in.resolver());
            if (std::find(kShapes.begin(), kShapes.end(), sprite->shape) == kShapes.end())
                throw ValueError("expected \"padlock\", \"star\", \"coin\", \"tick\", \"paw\" or \"panel\", got " +
                                 describeJson(*v));
        });
    return sprite;
}

}  // namespace

ENG_ASSET_KIND(sprite, "sprites", Sprite::kKind, 3, readSprite);

}  // namespace eng
