#pragma once
// Draws a scene frame with OpenGL: lit shapes in their colours under the scene's sky, the soft
// shadow of one light, multisampled edges. The shapes' triangles stay on the GPU (MeshStore);
// a frame sends where each shape stands, one instanced draw per shape. The shadow of still
// shapes is drawn once and kept; a frame in which nothing changed shows the last image again.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/window/MeshStore.h"
#include "platform/window/MovingShapes.h"
#include "platform/window/SceneView.h"
#include "platform/window/ShadowBox.h"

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

// What the last frame cost the drawer, for the benchmarks.
struct DrawCounts {
    bool redrawn = false;            // false: the last image was shown again
    bool stillShadowRedrawn = false; // the kept shadow of still shapes was drawn again
    int drawCalls = 0, triangles = 0;
};

class SceneDrawer {
public:
    // `sceneScale`: the scene's resolution as a fraction of the window's; 0 draws it whole.
    explicit SceneDrawer(float sceneScale = 0);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // Into the current framebuffer of `width` x `height` pixels, clearing it first.
    void draw(const SceneFrame& frame, int width, int height);

    float sceneScale() const { return sceneScale_; }
    int shadowSize() const { return shadowSize_; }
    int samples() const { return samples_; }
    const DrawCounts& counts() const { return counts_; }
    // The last drawn view's triangles in world space (x, y, z a corner), as its draw lists held
    // them: the benchmark replays them with a trivial shader.
    std::vector<float> viewTriangles() const;

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 normal0, normal1, normal2;  // the normal matrix's columns (w unused)
        glm::vec4 color;
        float emissive;
    };
    struct Draw {
        MeshRange mesh;
        int first, count;  // instances
    };
    // The framebuffers the scene is drawn in: multisampled, and resolved (kept for a still frame).
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        unsigned resolvedFbo = 0, resolved = 0;
        int width = 0, height = 0;
    };
    struct Shadow {
        unsigned fbo = 0, map = 0;
    };
    void prepareTarget(int width, int height);
    void drawScene(const SceneFrame& frame, int width, int height);
    // The frame's shapes into instances and draws: `view` in draw order, `still` and `moving`
    // shadow casters.
    void gather(const SceneFrame& frame, const Frustum& view, const Frustum& shadow, bool pointLit);
    void drawList(const std::vector<Draw>& list, bool depthOnly);
    void drawShadows(const ShadowBox& box, const SceneFrame& frame);
    uint64_t frameSignature(const SceneFrame& frame, int width, int height) const;

    MeshStore meshes_;
    MovingShapes moving_;
    std::vector<bool> isMoving_;
    unsigned instanceVbo_ = 0;
    std::vector<Instance> instances_;
    std::vector<Draw> opaque_, clear_, stillCasters_, movingCasters_;
    unsigned litProgram_ = 0, depthProgram_ = 0, skyProgram_ = 0, emptyVao_ = 0;
    Shadow stillShadow_, shadow_;
    uint64_t stillSignature_ = 0, movingSignature_ = 0;
    bool shadowHasMoving_ = false;
    ShadowBox box_;
    float sceneScale_ = 1;
    int shadowSize_ = 2048;
    int samples_ = 0;
    Target target_;
    uint64_t lastFrame_ = 0;
    DrawCounts counts_;
};

}  // namespace eng
