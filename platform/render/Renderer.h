#pragma once
// Draws its object with a list of material slots; headless it only holds them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/render/Material.h"

namespace eng {

// The built-in shapes a renderer draws; Auto takes the shape of the object's collider (a cube
// when it has none).
enum class MeshShape { Auto, Cube, Sphere, Capsule, Cylinder, Plane };

class Renderer : public Component {
    ENG_COMPONENT(Renderer)

    // Shared assets: changing a slot changes what this renderer draws, never the asset.
    std::vector<AssetRef<Material>> materials;
    MeshShape mesh = MeshShape::Auto;

    // The first slot; null when there is none.
    AssetRef<Material> material() const { return materials.empty() ? nullptr : materials.front(); }
    void setMaterial(AssetRef<Material> m);

    // How far it is faded out, 0 (drawn as its materials say) to 1 (as faint as drawing goes):
    // a mark set at run time by whatever needs it out of the way, such as a follow camera
    // seeing past a wall; never scene data.
    float fade() const { return fade_; }
    void setFade(float f) { fade_ = f > 0 ? (f < 1 ? f : 1) : 0; }

private:
    float fade_ = 0;
};

}  // namespace eng

ENG_ENUM(eng::MeshShape, "Auto", "Cube", "Sphere", "Capsule", "Cylinder", "Plane")
