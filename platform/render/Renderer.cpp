#include "platform/render/Renderer.h"

#include "platform/core/TypeInfo.h"

namespace eng {

void Renderer::setMaterial(AssetRef<Material> m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials.front() = std::move(m);
}

ENG_DESCRIBE(Renderer, t) {
    t.field("materials", &Renderer::materials)
        .property<AssetRef<Material>>(
            "material", [](const Renderer& r) { return r.material(); },
            [](Renderer& r, AssetRef<Material> m) { r.setMaterial(std::move(m)); });
}

}  // namespace eng
