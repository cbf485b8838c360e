#pragma once
// Draws a scene frame with OpenGL: lit shapes in their colours, the shadow of one light. On a
// software renderer, which pays for every pixel's shader, the scene is drawn at half the
// window's resolution and scaled up; the interface drawn over it stays sharp.
#include <array>
#include <vector>

#include "platform/window/SceneView.h"
#include "platform/window/Shapes.h"

namespace eng {

// The six planes of a view-projection's clip volume, to leave out shapes it cannot see. An empty
// one touches nothing.
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const glm::mat4& viewProj);
    bool touches(glm::vec3 centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_{};
    bool empty_ = true;
};

class SceneDrawer {
public:
    // `sceneScale`: the scene's resolution as a fraction of the window's; 0 chooses by renderer.
    explicit SceneDrawer(float sceneScale = 0);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // Into the current framebuffer of `width` x `height` pixels, clearing it first.
    void draw(const SceneFrame& frame, int width, int height);

    float sceneScale() const { return sceneScale_; }
    int shadowSize() const { return shadowSize_; }

private:
    struct BatchVertex {
        glm::vec3 position, normal;  // world space
        glm::vec4 color;
        float emissive;
    };
    // The framebuffer the scene is drawn into at its scale, made again when the size changes.
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };
    void prepareTarget(int width, int height);
    void drawScene(const SceneFrame& frame, int width, int height);
    // The frame's shapes in world space into the one vertex buffer: opaque ones first.
    void batch(const SceneFrame& frame, const Frustum& view, const Frustum& shadow);
    void drawShadows(const glm::mat4& lightViewProj);

    std::array<std::vector<MeshVertex>, kMeshCount> meshes_{};
    std::vector<MeshVertex> plainCube_;  // for frames without a point light
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<BatchVertex> vertices_;
    int opaqueVertices_ = 0;
    unsigned litProgram_ = 0, depthProgram_ = 0;
    unsigned shadowFbo_ = 0, shadowMap_ = 0;
    float sceneScale_ = 1;
    int shadowSize_ = 1024;
    Target target_;
    std::vector<size_t> order_;
};

}  // namespace eng
