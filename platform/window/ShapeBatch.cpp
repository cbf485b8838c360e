/*
 * Turns draw items into lit world-space triangles and draws chosen runs of them in one call.
 * MeshCache supplies an item's triangles in its own units, VertexLight works out two colours for a
 * vertex, and ShapeBatch::add stores the moved, lit vertices along with the shape's range and
 * bounding sphere. The order is clear, add, upload, draw: ranges index the vertices, so shapes
 * added after the last upload are not in the GPU's buffer yet. Building, uploading, drawing and
 * destroying a batch need its GL context current.
 */
#include "platform/window/ShapeBatch.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/Model.h"
#include "platform/window/FrameHash.h"
#include "platform/window/Gl.h"
#include "platform/sceneview/SceneView.h"

namespace eng {

MeshCache::MeshCache() {
    for (int m = 0; m < kMeshCount; ++m) builtIn_[size_t(m)] = meshTriangles(Mesh(m));
    plainCube_ = plainCubeTriangles();
}

// Parts are known by address and expanded from their indices on first use, so a part must keep its
// address and contents while cached. The returned reference outlasts later additions, as
// unordered_map does not move its elements.
const std::vector<MeshVertex>& MeshCache::of(const DrawItem& item, bool pointLit) {
    if (!item.part) return item.mesh == Mesh::Cube && !pointLit ? plainCube_ : builtIn_[size_t(item.mesh)];
    auto [it, added] = parts_.try_emplace(item.part);
    if (added) {
        const ModelPart& p = *item.part;
        for (uint32_t i : p.indices) {
            MeshVertex v;
            for (int k = 0; k < 3; ++k) {
                v.position[k] = p.positions[i * 3 + uint32_t(k)];
                v.normal[k] = p.normals[i * 3 + uint32_t(k)];
            }
            it->second.push_back(v);
        }
    }
    return it->second;
}

VertexLight::VertexLight(const SceneFrame& frame) {
    // A soft light from all around: the sky's from above, the ground's from below, never black.
    sky_ = frame.skyZenith * 0.5f + glm::vec3(0.05f);
    ground_ = frame.skyHorizon * 0.22f + glm::vec3(0.08f, 0.07f, 0.06f);
    FrameHash h;
    h.add(sky_);
    h.add(ground_);
    for (size_t i = 0; i < frame.lights.size(); ++i) {
        const SceneLight& l = frame.lights[i];
        Light a{l.directional, glm::normalize(l.direction), l.position, l.color, l.range, int(i) == frame.shadowLight};
        lights_.push_back(a);
        h.add(a.directional);
        h.add(a.direction);
        h.add(a.position);
        h.add(a.color);
        h.add(a.range);
        h.add(a.shadows);
    }
    // Covers every frame value that light() reads; a new input must be hashed too, or batched
    // shapes keep their old light.
    signature_ = h.h;
}

void VertexLight::light(glm::vec3 p, glm::vec3 n, glm::vec4 color, bool emissive, glm::vec3& lit, glm::vec3& sun) const {
    // Glowing shapes put their whole colour in `lit` and none in `sun`, so shadow takes nothing
    // from them.
    if (emissive) {
        lit = glm::vec3(color);
        sun = glm::vec3(0);
        return;
    }
    n = glm::normalize(n);
    // A normal straight up gets the sky's light, one straight down the ground's, a level one half
    // of each.
    glm::vec3 l = glm::mix(ground_, sky_, n.y * 0.5f + 0.5f), s(0);
    for (const Light& light : lights_) {
        glm::vec3 toLight;
        float fade = 1;
        if (light.directional) {
            toLight = -light.direction;
        } else {
            glm::vec3 d = light.position - p;
            float dist = glm::length(d);
            toLight = d / std::max(dist, 1e-4f);
            // At half the range 0.5 * 0.5 leaves a quarter of the light; from the range outwards
            // none is left.
            float f = std::clamp(1 - dist / light.range, 0.0f, 1.0f);
            fade = f * f;
        }
        glm::vec3 add = light.color * std::max(glm::dot(n, glm::normalize(toLight)), 0.0f) * fade;
        (light.shadows ? s : l) += add;
    }
    lit = glm::vec3(color) * l;
    sun = glm::vec3(color) * s;
}

ShapeBatch::ShapeBatch() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers vbo_ from these calls, so drawing binds the array alone. Indices
    // and sizes must match the shader's inputs.
    auto attribute = [](unsigned index, int count, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 3, offsetof(Vertex, lit));
    attribute(2, 3, offsetof(Vertex, sun));
    attribute(3, 1, offsetof(Vertex, alpha));
    glBindVertexArray(0);
}

ShapeBatch::~ShapeBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void ShapeBatch::clear() {
    vertices_.clear();
    shapes_.clear();
}

void ShapeBatch::add(const DrawItem& item, const std::vector<MeshVertex>& mesh, glm::vec3 eye, const VertexLight& light) {
    // The inverse transpose keeps normals square to their faces under uneven scaling; light()
    // restores their length.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    const glm::vec3 centre(item.model[3]);
    // A unit shape's corners lie within 0.87 of its middle; a model's parts, within about 1.2.
    const float radius = (item.part ? 1.2f : 0.87f) * std::max({glm::length(glm::vec3(item.model[0])),
                                                               glm::length(glm::vec3(item.model[1])),
                                                               glm::length(glm::vec3(item.model[2]))});
    // Must come before the loop, while the vertex count is still this shape's first index.
    shapes_.push_back({int(vertices_.size()), int(mesh.size()), centre, radius, glm::distance(centre, eye)});
    for (const MeshVertex& v : mesh) {
        const glm::vec3 p{v.position[0], v.position[1], v.position[2]}, n{v.normal[0], v.normal[1], v.normal[2]};
        Vertex out;
        out.position = glm::vec3(item.model * glm::vec4(p, 1));
        light.light(out.position, normal * n, item.color, item.emissive, out.lit, out.sun);
        out.alpha = item.color.a;
        vertices_.push_back(out);
    }
}

void ShapeBatch::upload(bool stream) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 stream ? GL_STREAM_DRAW : GL_STATIC_DRAW);
}

void ShapeBatch::drawRanges() const {
    // A pass that keeps no shape costs no draw call and is not counted.
    if (firsts_.empty()) return;
    glBindVertexArray(vao_);
    glMultiDrawArrays(GL_TRIANGLES, firsts_.data(), counts_.data(), GLsizei(firsts_.size()));
    glBindVertexArray(0);
    ++calls_;
    for (int c : counts_) triangles_ += c / 3;
}

}  // namespace eng
