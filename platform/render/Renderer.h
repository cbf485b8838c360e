#pragma once
// Draws its object with a list of material slots; headless it only holds them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace eng {

class Renderer : public Component {
    ENG_COMPONENT(Renderer)

    // Shared assets: changing a slot changes what this renderer draws, never the asset.
    std::vector<AssetRef<Material>> materials;

    // The first slot; null when there is none.
    AssetRef<Material> material() const { return materials.empty() ? nullptr : materials.front(); }
    void setMaterial(AssetRef<Material> m);
};

}  // namespace eng
