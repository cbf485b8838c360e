#pragma once
// A model read from a glTF binary (.glb) in the game's files: its nodes, each with a place
// relative to its parent and the parts it draws, and each part's triangles in the colour of its
// material. Characters move their nodes by name; the material named "body" takes the colour of
// the renderer that draws the model. Files are read once a process and shared.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace eng {

struct ModelPart {
    std::vector<float> positions, normals;  // x, y, z each, in the node's frame
    std::vector<uint32_t> indices;          // three a triangle
    Color color{1, 1, 1, 1};
    bool tinted = false;  // takes the renderer's colour
    Vec3 low{}, high{};   // its bounds, in the node's frame
};

struct ModelNode {
    std::string name;
    int parent = -1;  // always an earlier node
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
    std::vector<int> parts;  // into Model::parts
};

struct Model : Asset {
    static constexpr std::string_view kKind = "model";
    std::string_view kind() const override { return kKind; }
    std::string file;  // as the scene named it
    std::vector<ModelNode> nodes;
    std::vector<ModelPart> parts;
    Vec3 low{}, high{};  // bounds at rest
    // -1 when it has no node of that name.
    int node(std::string_view name) const;
};

// A file that is not a model we can draw; the message says why.
struct ModelError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads `path` (`name` is how messages call it); throws ModelError. The same path twice gives
// the same model.
std::shared_ptr<const Model> loadModel(const std::string& path, const std::string& name);

// Built by the glTF reader from the file's bytes; throws ModelError.
std::shared_ptr<Model> readGlb(const std::string& path);

}  // namespace eng
