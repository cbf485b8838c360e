#pragma once
// Draws a scene frame with OpenGL: lit shapes in their colours under the scene's sky, the soft
// shadow of one light, multisampled edges, into an image the window shows under its interface.
// Still shapes sit in a vertex buffer uploaded only when they change, moving ones in a small one
// made every frame (ShapeBatch). The shadow of still shapes is drawn once and kept; moving
// shapes cast theirs from a map of their own. While the camera and the lights stay, a frame
// draws again only the part of the image where shapes changed (and their shadows fall); a
// frame in which nothing changed shows the last image again.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/window/EdgeSmoothing.h"
#include "platform/window/MovingShapes.h"
#include "platform/sceneview/SceneView.h"
#include "platform/window/ShadowBox.h"
#include "platform/window/ShapeBatch.h"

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
    bool redrawn = false;             // false: the last image was shown again
    bool whole = false;               // the whole image was drawn, not a part of it
    int areas = 0;                    // the parts of the image drawn apart
    bool stillBatchMade = false;      // the still shapes were sent to the GPU again
    bool stillShadowRedrawn = false;  // and their kept shadow drawn again
    int drawCalls = 0, triangles = 0;
};

class SceneDrawer {
public:
    // `sceneScale`: the scene's resolution as a fraction of the window's; 0: whole, but 3/4 on a
    // software renderer.
    explicit SceneDrawer(float sceneScale = 0);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // For a window of `width` x `height` pixels, into image(): the caller shows it (under the
    // interface, in one pass).
    void draw(const SceneFrame& frame, int width, int height);
    // The drawn image, a texture at the scene's scale of the window.
    unsigned image() const { return samples_ > 0 ? target_.resolved : target_.smoothed; }

    float sceneScale() const { return sceneScale_; }
    int shadowSize() const { return shadowSize_; }
    // 0: the image is not multisampled; its edges are smoothed after it is drawn.
    int samples() const { return samples_; }
    const DrawCounts& counts() const { return counts_; }
    // The triangles of the last drawn view in world space (x, y, z a corner), as its draw
    // lists held them: the benchmark replays them with a trivial shader.
    std::vector<float> viewTriangles() const;

private:
    struct ShapeState {
        glm::mat4 model;
        glm::vec4 color;
        const void* mesh;
        bool emissive;
        uint64_t frame;
    };
    // The framebuffers the scene is drawn in: multisampled (or the resolved one itself), and
    // resolved (kept for a still frame).
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        unsigned resolvedFbo = 0, resolved = 0;
        unsigned smoothedFbo = 0, smoothed = 0;  // without samples: the image with its edges smoothed
        int width = 0, height = 0;
        bool drawn = false;
    };
    struct Shadow {
        unsigned fbo = 0, map = 0;
        int size = 0;
    };
    void prepareTarget(int width, int height);
    // The parts of the image the changed shapes cover, as x0, y0, x1, y1 in pixels; none when
    // nothing changed.
    std::vector<glm::ivec4> changedAreas(const SceneFrame& frame, const glm::mat4& viewProj, int width, int height);
    // What the whole image depends on: the camera, the lights, the sky, its size.
    uint64_t viewSignature(const SceneFrame& frame, int width, int height) const;
    // The frame's shapes into the two batches; the still one only when its shapes changed.
    void batch(const SceneFrame& frame, bool pointLit, const Frustum& view, const Frustum& shadow);
    void drawShadows(const ShadowBox& box);
    // `areas`: the parts to draw again; `whole`: the one part is all of it.
    void drawScene(const SceneFrame& frame, int width, int height, const std::vector<glm::ivec4>& areas, bool whole);

    MeshCache meshes_;
    EdgeSmoothing smoothing_;
    MovingShapes moving_;
    std::vector<bool> isMoving_;
    ShapeBatch still_, movingBatch_;
    std::vector<bool> stillSeen_, stillCasts_;          // by still shape, this frame
    std::vector<bool> movingOpaque_, movingCasts_;      // by moving shape
    std::vector<size_t> clearOrder_;                    // see-through moving shapes, farthest first
    // The still batch's shapes by key, each one's state when batched, and which are shown now.
    std::unordered_map<uint64_t, size_t> stillIndex_;
    std::vector<uint64_t> stillState_;
    std::vector<bool> stillPresent_;
    uint64_t stillLighting_ = 0, stillBatches_ = 0;
    uint64_t stillBatchSignature_ = 0, stillShadowSignature_ = 0;  // what of the batch is shown
    unsigned litProgram_ = 0, depthProgram_ = 0, skyProgram_ = 0, emptyVao_ = 0;
    Shadow stillShadow_, movingShadow_;
    bool shadowHasMoving_ = false;
    ShadowBox box_, movingBox_;
    float sceneScale_ = 1;
    int shadowSize_ = 2048;
    int samples_ = 0;
    Target target_;
    uint64_t lastView_ = 0, frames_ = 0;
    std::unordered_map<uint64_t, ShapeState> drawnShapes_;
    DrawCounts counts_;
};

}  // namespace eng
