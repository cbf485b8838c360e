#pragma once
// Shapes in world space in one vertex buffer: a software renderer pays for each draw call more
// than for a shape's few hundred vertices, so a pass draws the shapes it keeps in one call
// (glMultiDrawArrays over their ranges), leaving out those it cannot see. The drawer keeps one
// batch of still shapes, uploaded only when they change, and one of moving shapes, made every
// frame.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/sceneview/Shapes.h"

namespace eng {

struct DrawItem;
struct ModelPart;
struct SceneFrame;

// The light a vertex gets, worked out once when its shape is batched (a software renderer
// shades vertices on one thread): all but the shadowing light, and what that one adds where
// it is not shadowed.
class VertexLight {
public:
    explicit VertexLight(const SceneFrame& frame);
    void light(glm::vec3 position, glm::vec3 normal, glm::vec4 color, bool emissive, glm::vec3& lit, glm::vec3& sun) const;
    // What the shapes' light depends on, to tell when batched shapes must be lit again.
    uint64_t signature() const { return signature_; }

private:
    struct Light {
        bool directional;
        glm::vec3 direction, position, color;
        float range;
        bool shadows;
    };
    std::vector<Light> lights_;
    glm::vec3 sky_, ground_;
    uint64_t signature_ = 0;
};

// A shape's triangles in its own units, made once for each mesh and model part.
class MeshCache {
public:
    MeshCache();
    // The plain cube serves frames that no point light reaches: its faces are lit evenly.
    const std::vector<MeshVertex>& of(const DrawItem& item, bool pointLit);

private:
    std::array<std::vector<MeshVertex>, kMeshCount> builtIn_;
    std::vector<MeshVertex> plainCube_;
    std::unordered_map<const ModelPart*, std::vector<MeshVertex>> parts_;
};

class ShapeBatch {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 lit, sun;  // see VertexLight
        float alpha;
    };
    struct Shape {
        int first, count;  // vertices
        glm::vec3 centre;
        float radius;
        float distance;  // from the eye when it was added
    };

    ShapeBatch();
    ~ShapeBatch();
    ShapeBatch(const ShapeBatch&) = delete;
    ShapeBatch& operator=(const ShapeBatch&) = delete;

    void clear();
    void add(const DrawItem& item, const std::vector<MeshVertex>& mesh, glm::vec3 eye, const VertexLight& light);
    // Sends the vertices to the GPU (`stream`: made again next frame).
    void upload(bool stream);

    const std::vector<Shape>& shapes() const { return shapes_; }
    // Draws the shapes that `keep` keeps (by index), merging neighbours into one range.
    template <class Keep>
    void draw(Keep keep) const {
        firsts_.clear();
        counts_.clear();
        for (size_t i = 0; i < shapes_.size(); ++i)
            if (keep(i)) {
                const Shape& s = shapes_[i];
                if (!firsts_.empty() && firsts_.back() + counts_.back() == s.first)
                    counts_.back() += s.count;
                else
                    firsts_.push_back(s.first), counts_.push_back(s.count);
            }
        drawRanges();
    }
    // The kept shapes' corners (x, y, z each), in the order drawn.
    template <class Keep>
    void corners(Keep keep, std::vector<float>& out) const {
        for (size_t i = 0; i < shapes_.size(); ++i)
            if (keep(i))
                for (int v = shapes_[i].first; v < shapes_[i].first + shapes_[i].count; ++v)
                    out.insert(out.end(), {vertices_[size_t(v)].position.x, vertices_[size_t(v)].position.y,
                                           vertices_[size_t(v)].position.z});
    }
    int drawCalls() const { return calls_; }
    int trianglesDrawn() const { return triangles_; }
    void resetCounts() { calls_ = triangles_ = 0; }

private:
    void drawRanges() const;
    std::vector<Vertex> vertices_;
    std::vector<Shape> shapes_;
    unsigned vao_ = 0, vbo_ = 0;
    mutable std::vector<int> firsts_, counts_;
    mutable int calls_ = 0, triangles_ = 0;
};

}  // namespace eng
