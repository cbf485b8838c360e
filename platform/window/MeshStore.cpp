/*
 * Holds all triangles twice: in vectors on the CPU side and in one shared pair of GPU buffers.
 * Shapes are appended and never removed, so a MeshRange stays valid for the store's life, even
 * when the buffers grow. Adding changes only the vectors; upload then sends what the GPU lacks.
 */
#include "platform/window/MeshStore.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/Model.h"
#include "platform/window/Gl.h"

namespace eng {

namespace {

// For meshes given as plain triangle lists: each vertex is used once, in order.
std::vector<unsigned> inOrder(size_t n) {
    std::vector<unsigned> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = unsigned(i);
    return out;
}

}  // namespace

MeshStore::MeshStore() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    for (int m = 0; m < kMeshCount; ++m) {
        std::vector<MeshVertex> v = meshTriangles(Mesh(m));
        // Stored at the mesh's enum value, where builtIn looks it up. All built-in shapes share
        // the one upload below.
        builtIns_[size_t(m)] = add(v, inOrder(v.size()));
    }
    std::vector<MeshVertex> cube = plainCubeTriangles();
    plainCube_ = add(cube, inOrder(cube.size()));
    upload();
}

MeshStore::~MeshStore() {
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

// The range is taken before appending. Indices stay relative to the shape: added after 36
// vertices, a triangle 0, 1, 2 keeps its indices and gets a baseVertex of 36.
MeshRange MeshStore::add(const std::vector<MeshVertex>& vertices, const std::vector<unsigned>& indices) {
    MeshRange r{int(vertices_.size()), int(indices_.size()), int(indices.size())};
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    return r;
}

MeshRange MeshStore::part(const ModelPart& p) {
    // Parts are told apart by address, not content.
    if (auto it = parts_.find(&p); it != parts_.end()) return it->second;
    // Three floats make a vertex, so 72 give 24; `normals` must be at least as long as that.
    std::vector<MeshVertex> v(p.positions.size() / 3);
    for (size_t i = 0; i < v.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            v[i].position[k] = p.positions[i * 3 + size_t(k)];
            v[i].normal[k] = p.normals[i * 3 + size_t(k)];
        }
    MeshRange r = add(v, p.indices);
    parts_.emplace(&p, r);
    upload();
    return r;
}

void MeshStore::upload() {
    // Bound first, because the vertex array records the index buffer and the attribute pointers.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    if (vertices_.size() > vertexCapacity_ || indices_.size() > indexCapacity_) {
        // Room for what comes next, so that a scene's first models do not each copy it all.
        vertexCapacity_ = std::max(vertices_.size() * 2, size_t(1) << 16);
        indexCapacity_ = std::max(indices_.size() * 2, size_t(1) << 17);
        // New storage drops the old content, so the uploaded counts go back to 0 and everything is
        // sent again. With 40000 vertices, room is made for 80000; below 32768 the floor of 65536
        // applies.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCapacity_ * sizeof(MeshVertex)), nullptr, GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCapacity_ * sizeof(unsigned)), nullptr, GL_STATIC_DRAW);
        uploadedVertices_ = uploadedIndices_ = 0;
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    }
    // Sends only the tail added since the last upload.
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(uploadedVertices_ * sizeof(MeshVertex)),
                    GLsizeiptr((vertices_.size() - uploadedVertices_) * sizeof(MeshVertex)), vertices_.data() + uploadedVertices_);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(uploadedIndices_ * sizeof(unsigned)),
                    GLsizeiptr((indices_.size() - uploadedIndices_) * sizeof(unsigned)), indices_.data() + uploadedIndices_);
    uploadedVertices_ = vertices_.size();
    uploadedIndices_ = indices_.size();
    // Unbound so that later index buffer bindings do not change this vertex array.
    glBindVertexArray(0);
}

// Appends three floats per index, so shared vertices are repeated. It reads the CPU copy and
// leaves what `xyz` already holds.
void MeshStore::corners(MeshRange r, std::vector<float>& xyz) const {
    for (int i = 0; i < r.indexCount; ++i) {
        const MeshVertex& v = vertices_[size_t(r.baseVertex) + indices_[size_t(r.firstIndex + i)]];
        xyz.insert(xyz.end(), v.position, v.position + 3);
    }
}

}  // namespace eng
