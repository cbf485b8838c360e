/*
 * Describes a renderer's fields to the type tables and carries its mesh value to and from JSON,
 * either as a model file or as a built-in shape.
 */
#include "platform/render/Renderer.h"

#include <filesystem>

#include "platform/core/TypeBuilder.h"

namespace eng {

// Replaces the first slot and leaves the others; an empty list gains its first slot.
void Renderer::setMaterial(AssetRef<Material> m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials.front() = std::move(m);
}

json ValueTraits<RendererMesh>::toJson(const RendererMesh& v) {
    return v.model ? json(v.model->file) : ValueTraits<MeshShape>::toJson(v.shape);
}

void ValueTraits<RendererMesh>::fromJson(RendererMesh& v, const json& j, const Resolver& r) {
    if (j.is_string() && j.get_ref<const std::string&>().ends_with(".glb")) {
        const std::string& name = j.get_ref<const std::string&>();
        std::filesystem::path file(name);
        // Compares whole path components, so "a..b.glb" passes while "m/../x.glb" is refused.
        if (file.is_absolute() || std::find(file.begin(), file.end(), "..") != file.end())
            throw ValueError(describeJson(j) + ": a model is named from the scene's folder, down into it");
        try {
            v = {MeshShape::Auto, loadModel((std::filesystem::path(r.fileDir()) / file).string(), name)};
        } catch (const ModelError& e) {
            throw ValueError(name + ": " + e.what());
        }
        return;
    }
    // A model left in v would still be written out and drawn in place of the shape.
    v.model = nullptr;
    ValueTraits<MeshShape>::fromJson(v.shape, j, r);
}

ENG_DESCRIBE(Renderer, t) {
    t.field("materials", &Renderer::materials);
    t.property<RendererMesh>(
         "mesh", [](const Renderer& self) { return RendererMesh{self.mesh, self.model}; },
         [](Renderer& self, RendererMesh m) {
             self.mesh = m.shape;
             // Null for a built-in shape, which takes away a model set before.
             self.model = std::move(m.model);
         })
        .copied();
    t.property<AssetRef<Material>>("material", &Renderer::material, &Renderer::setMaterial);
    t.property<float>("fade", &Renderer::fade);
}

}  // namespace eng
