#pragma once
// The shapes' triangles in GPU buffers, uploaded once: the built-in meshes at start, a model's
// part the first time it is drawn. Frames then send only where each shape stands.
#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/window/Shapes.h"

namespace eng {

struct ModelPart;

// Where a shape's triangles lie in the store.
struct MeshRange {
    int baseVertex = 0, firstIndex = 0, indexCount = 0;
};

class MeshStore {
public:
    MeshStore();
    ~MeshStore();
    MeshStore(const MeshStore&) = delete;
    MeshStore& operator=(const MeshStore&) = delete;

    MeshRange builtIn(Mesh m) const { return builtIns_[size_t(m)]; }
    // The cube with one square a face, for frames that no point light reaches.
    MeshRange plainCube() const { return plainCube_; }
    // Uploads the part the first time it is asked for; it must outlive the store (models do).
    MeshRange part(const ModelPart& p);

    // Binds the vertex array: attributes 0 (position) and 1 (normal) of the store.
    unsigned vertexArray() const { return vao_; }
    // A shape's corners in its own units, for a copy of the frame's triangles.
    void corners(MeshRange r, std::vector<float>& xyz) const;

private:
    MeshRange add(const std::vector<MeshVertex>& vertices, const std::vector<unsigned>& indices);
    void upload();

    std::vector<MeshVertex> vertices_;
    std::vector<unsigned> indices_;
    size_t uploadedVertices_ = 0, uploadedIndices_ = 0;
    std::array<MeshRange, kMeshCount> builtIns_{};
    MeshRange plainCube_;
    std::unordered_map<const ModelPart*, MeshRange> parts_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vertexCapacity_ = 0, indexCapacity_ = 0;
};

}  // namespace eng
