/*
 * Reads one material from a scene's assets, converting each key it finds in an attempt of its own,
 * so that one bad value need not hide another.
 */
#include "platform/render/Material.h"

#include "platform/core/AssetKinds.h"

namespace eng {

namespace {

std::shared_ptr<Asset> readMaterial(AssetReading& in, const nlohmann::json& j, const std::string& path) {
    auto material = std::make_shared<Material>();
    if (in.expectObject(j, path, "a material {\"color\", \"emissive\"}")) {
        in.allowKeys(j, path, {"color", "emissive"});
        if (auto v = j.find("color"); v != j.end())
            in.attempt(path + "/color", [&] { ValueTraits<Color>::fromJson(material->color, *v, in.resolver()); });
        if (auto v = j.find("emissive"); v != j.end())
            in.attempt(path + "/emissive", [&] { ValueTraits<bool>::fromJson(material->emissive, *v, in.resolver()); });
    }
    // A non-object or a refused value still yields a material, whose name the asset loop then sets
    // unchecked.
    return material;
}

}  // namespace

ENG_ASSET_KIND(material, "materials", Material::kKind, 2, readMaterial);

}  // namespace eng
