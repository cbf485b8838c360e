#pragma once
// Draws a scene frame with OpenGL: lit shapes in their colours, the shadow of one light.
#include <array>
#include <vector>

#include "platform/window/SceneView.h"

namespace eng {

class SceneDrawer {
public:
    SceneDrawer();
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // Into the current framebuffer of `width` x `height` pixels, clearing it first.
    void draw(const SceneFrame& frame, int width, int height);

private:
    struct MeshBuffer {
        unsigned vao = 0, vbo = 0;
        int vertices = 0;
    };
    void drawShadows(const SceneFrame& frame, const glm::mat4& lightViewProj);
    void drawItems(const SceneFrame& frame, bool depthOnly, unsigned program, int modelLocation, int colorLocation);

    std::array<MeshBuffer, kMeshCount> meshes_{};
    unsigned litProgram_ = 0, depthProgram_ = 0;
    unsigned shadowFbo_ = 0, shadowMap_ = 0;
    std::vector<size_t> order_;
};

}  // namespace eng
