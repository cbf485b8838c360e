#pragma once
// Draws its object with a list of material slots; headless it only holds them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/ValueTraits.h"
#include "platform/render/Material.h"
#include "platform/render/Model.h"

namespace eng {

// The built-in shapes a renderer draws; Auto takes the shape of the object's collider (a cube
// when it has none).
enum class MeshShape { Auto, Cube, Sphere, Capsule, Cylinder, Plane };

// What a scene writes as a renderer's mesh: a built-in shape's name, or a model file (".glb",
// named from the scene file's folder).
struct RendererMesh {
    MeshShape shape = MeshShape::Auto;
    AssetRef<Model> model;
};

class Renderer : public Component {
    ENG_COMPONENT(Renderer)

    // Shared assets: changing a slot changes what this renderer draws, never the asset.
    std::vector<AssetRef<Material>> materials;
    MeshShape mesh = MeshShape::Auto;
    AssetRef<Model> model;  // drawn instead of `mesh` when set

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

namespace eng {

template <>
struct ValueTraits<RendererMesh> {
    static constexpr const char* kind = "mesh";
    static json toJson(const RendererMesh& v);
    static void fromJson(RendererMesh& v, const json& j, const Resolver& r);
};

}  // namespace eng
