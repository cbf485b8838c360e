#include "platform/render/Renderer.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

void Renderer::setMaterial(AssetRef<Material> m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials.front() = std::move(m);
}

ENG_DESCRIBE(Renderer, t) {
    t.field("materials", &Renderer::materials);
    t.field("mesh", &Renderer::mesh);
    t.property<AssetRef<Material>>("material", &Renderer::material, &Renderer::setMaterial);
    t.property<float>("fade", &Renderer::fade);
}

}  // namespace eng
