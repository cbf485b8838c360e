#include "platform/audio/AudioClip.h"

#include "platform/core/AssetKinds.h"

namespace eng {

namespace {

std::shared_ptr<Asset> readClip(AssetReading& in, const nlohmann::json& j, const std::string& path) {
    auto clip = std::make_shared<AudioClip>();
    if (in.expectObject(j, path, "a clip {\"length\", \"file\"}")) {
        in.allowKeys(j, path, {"length", "file"});
        if (auto v = j.find("length"); v != j.end())
            in.attempt(path + "/length", [&] { in.readLength(clip->length, *v); });
        if (auto v = j.find("file"); v != j.end())
            in.attempt(path + "/file", [&] { ValueTraits<std::string>::fromJson(clip->file, *v, in.resolver()); });
    }
    return clip;
}

}  // namespace

ENG_ASSET_KIND(clip, "clips", AudioClip::kKind, 1, readClip);

}  // namespace eng
