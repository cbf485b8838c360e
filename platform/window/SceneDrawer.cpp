/*
 * Turns shapes, lights and a camera into a texture, spending work only on what differs from the
 * frame before. draw() sizes the target, learns from changedAreas() and viewSignature() what must
 * be painted, and hands those areas to drawScene(). That sorts the shapes with batch(), fills the
 * shadow maps with drawShadows(), then paints each area: opaque shapes, sky, see-through shapes.
 * batch() fills the lists that the later steps read, so this order has to hold, and the OpenGL
 * context must be current throughout.
 */
#include "platform/window/SceneDrawer.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/window/ImageAreas.h"
#include "platform/window/FrameHash.h"
#include "platform/window/Gl.h"
#include "platform/window/GlProgram.h"

namespace eng {

namespace {

constexpr int kShadowSize = 2048, kSoftwareShadowSize = 1024;
constexpr int kSamples = 4;
constexpr float kSoftwareScale = 0.75f;
// Changed parts of the image are joined where that adds less than 1/kAreaSlack of it; at most
// kMostAreas are drawn apart.
constexpr int kAreaSlack = 64;
constexpr size_t kMostAreas = 6;
// How far from the eye shadows are drawn.
constexpr float kShadowReach = 32;

// Lit per vertex: the software renderer that CI and many laptops run on pays for every pixel's
// shader. Only the shadow is looked up per pixel.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;  // world space: the shapes come in batches, lit
layout(location = 1) in vec3 aLit;
layout(location = 2) in vec3 aSun;
layout(location = 3) in float aAlpha;
uniform mat4 uViewProj, uLightViewProj;
uniform vec3 uEye, uSkyHorizon;
// Few values to interpolate, since a software renderer sets up each one for every triangle:
out vec4 vLit;     // what every light but the shadowing one gives, faded into the haze; alpha
out vec3 vSunlit;  // what the shadowing one adds where it is not shadowed
out vec3 vLightSpace;  // the light's box is an orthographic one
void main() {
    vec4 world = vec4(aPosition, 1.0);
    // Distance haze into the horizon's colour.
    float haze = clamp((length(world.xyz - uEye) - 30.0) / 120.0, 0.0, 0.7);
    vLit = vec4(mix(aLit, uSkyHorizon, haze), aAlpha);
    vSunlit = aSun * (1.0 - haze);
    vLightSpace = (uLightViewProj * world).xyz;
    gl_Position = uViewProj * world;
}
)";

// Only vSunlit is scaled by the shadow lookups, so a shadowed pixel keeps its other light. The two
// maps are joined with min, not multiplied: a point shaded in both loses the same light only once.
// The 0.0015 taken from z keeps a surface from shading itself.
const char* kLitFragment = R"(#version 330 core
in vec4 vLit;
in vec3 vSunlit;
in vec3 vLightSpace;
uniform bool uShadowed, uMovingShadowed;
uniform float uShadowTexel, uMovingTexel;
uniform vec4 uMovingBox;  // the moving shapes' box within the still one's: scale xy, offset zw
uniform sampler2DShadow uShadowMap, uMovingMap;
out vec4 fragColor;
// Percentage-closer filtering: four taps round the point, each a filtered comparison of four
// texels: a soft edge. 1 outside the map.
float lit(sampler2DShadow map, vec3 at, float texel) {
    vec3 p = at * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float d = texel, z = p.z - 0.0015;
    return 0.25 * (texture(map, vec3(p.xy + vec2(-d, -d), z)) + texture(map, vec3(p.xy + vec2(d, -d), z)) +
                   texture(map, vec3(p.xy + vec2(-d, d), z)) + texture(map, vec3(p.xy + vec2(d, d), z)));
}
void main() {
    float sun = 1.0;
    // Still shapes' shadows and moving ones', each from a map of its own; faces turned from the
    // sun have nothing to look up.
    if (uShadowed && vSunlit != vec3(0.0)) {
        sun = lit(uShadowMap, vLightSpace, uShadowTexel);
        if (uMovingShadowed)
            sun = min(sun, lit(uMovingMap, vec3(vLightSpace.xy * uMovingBox.xy + uMovingBox.zw, vLightSpace.z), uMovingTexel));
    }
    fragColor = vec4(vLit.rgb + vSunlit * sun, vLit.a);
}
)";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The sky behind everything: one triangle over the screen at the far plane, its colour by how
// high each pixel looks.
const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
uniform vec3 uEye;
out vec3 vRay;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uEye;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uSkyZenith, uSkyHorizon;
out vec4 fragColor;
void main() {
    float up = normalize(vRay).y;
    fragColor = vec4(mix(uSkyHorizon, uSkyZenith, smoothstep(0.0, 0.55, up)), 1.0);
}
)";

bool softwareRenderer() {
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string name = r ? r : "";
    for (const char* soft : {"llvmpipe", "softpipe", "Software", "SWR"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

// With no light in the scene, a sun over the camera's left shoulder keeps what it sees readable.
SceneFrame withSun(const SceneFrame& frame) {
    SceneFrame lit = frame;
    SceneCamera camera = frame.hasCamera ? frame.camera : SceneCamera{};
    glm::vec3 forward = glm::vec3(camera.rotation * glm::vec4(0, 0, 1, 0));
    glm::vec3 right = glm::vec3(camera.rotation * glm::vec4(1, 0, 0, 0));
    SceneLight sun;
    // Built from the camera's axes, so the light turns with it. Forward (0, 0, 1) and right (1, 0,
    // 0) sum to (0.6, -1.6, 1): light that travels ahead, right and down.
    sun.direction = glm::normalize(forward + right * 0.6f + glm::vec3(0, -1.6f, 0));
    sun.color = glm::vec3(0.85f, 0.82f, 0.75f);
    lit.lights.push_back(sun);
    // Index 0 is the sun just added, which holds because draw() calls this only for a frame
    // without lights.
    lit.shadowLight = 0;
    return lit;
}

void makeShadowMap(unsigned& fbo, unsigned& map, int size) {
    glGenTextures(1, &map);
    glBindTexture(GL_TEXTURE_2D, map);
    // Unsigned integers: the one type OpenGL ES takes for a 24-bit depth texture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The shader's sampler2DShadow needs the compare mode: a lookup then returns the outcome of
    // the depth test, not the depth. GL_LEQUAL gives 1 where the point is no farther from the
    // light than the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

SceneDrawer::SceneDrawer(float sceneScale) {
    const bool soft = softwareRenderer();
    // A software renderer draws the scene at 3/4 of the window's size, which the window
    // stretches as it lays the interface over it: a whole frame costs it about half the pixels.
    sceneScale_ = sceneScale > 0 ? std::min(sceneScale, 1.0f) : soft ? kSoftwareScale : 1.0f;
    shadowSize_ = soft ? kSoftwareShadowSize : kShadowSize;
    int maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A software renderer pays for every sample: there the window smooths the edges instead,
    // as it lays the image out (HudLayer).
    samples_ = soft ? 0 : std::min(kSamples, maxSamples);
    litProgram_ = glProgram(kLitVertex, kLitFragment);
    depthProgram_ = glProgram(kDepthVertex, kDepthFragment);
    skyProgram_ = glProgram(kSkyVertex, kSkyFragment);
    glGenVertexArrays(1, &emptyVao_);
    stillShadow_.size = shadowSize_;
    // Half the side, as its box is fitted round the moving shapes alone: 1024 beside a still map
    // of 2048, or 512 beside 1024.
    movingShadow_.size = shadowSize_ / 2;
    for (Shadow* s : {&stillShadow_, &movingShadow_}) makeShadowMap(s->fbo, s->map, s->size);
}

SceneDrawer::~SceneDrawer() {
    // A size of zero makes prepareTarget() free the old target and stop before making another; if
    // nothing was drawn yet, it returns at once.
    prepareTarget(0, 0);
    glDeleteVertexArrays(1, &emptyVao_);
    for (Shadow* s : {&stillShadow_, &movingShadow_}) {
        glDeleteFramebuffers(1, &s->fbo);
        glDeleteTextures(1, &s->map);
    }
    glDeleteProgram(litProgram_);
    glDeleteProgram(depthProgram_);
    glDeleteProgram(skyProgram_);
}

Frustum::Frustum(const glm::mat4& m) : empty_(false) {
    // Each clip plane is a sum or difference of the matrix's rows (glm stores columns).
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const glm::vec4 w = row(3);
    // A point is inside when -w <= x <= w in clip space, and likewise for y and z, so w + row and
    // w - row are the two planes of an axis, each positive on the inner side.
    for (int axis = 0; axis < 3; ++axis) {
        planes_[size_t(axis * 2)] = w + row(axis);
        planes_[size_t(axis * 2 + 1)] = w - row(axis);
    }
    // Divided by its normal's length, a plane gives true distances, which touches() compares with
    // a radius.
    for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
}

// May keep a sphere just beyond an edge where two planes meet, but does not drop one that reaches
// into the volume. At 2 outside a plane, a radius of 1.5 is dropped and one of 2.5 kept.
bool Frustum::touches(glm::vec3 centre, float radius) const {
    if (empty_) return false;
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

// Fills both batches and, beside them, the flags by which the later steps pick shapes. Those flags
// are indexed as each batch's shapes() are, not as frame.items. Movement is tracked only over
// frames that get here, and draw() skips those in which nothing changed.
void SceneDrawer::batch(const SceneFrame& frame, bool pointLit, const Frustum& view, const Frustum& shadow) {
    moving_.update(frame.items, isMoving_);
    const glm::vec3 eye = frame.hasCamera ? frame.camera.eye : SceneCamera{}.eye;
    // See-through shapes are blended in order, so they go with the moving ones, made each frame.
    auto still = [&](size_t i) { return !isMoving_[i] && frame.items[i].opaque(); };
    const VertexLight light(frame);
    // The batch serves while every still shape is in it as it stands; one hidden for now is
    // left out of the draw, not out of the batch, so that a shape shown and hidden by turns
    // costs no new batch. A shape come to rest, or a change of light, makes a new one.
    FrameHash lighting;
    lighting.add(pointLit);
    lighting.add(light.signature());
    bool remake = lighting.h != stillLighting_;
    stillPresent_.assign(still_.shapes().size(), false);
    for (size_t i = 0; i < frame.items.size() && !remake; ++i) {
        if (!still(i)) continue;
        auto it = stillIndex_.find(frame.items[i].key);
        remake = it == stillIndex_.end() || stillState_[it->second] != shapeState(frame.items[i]);
        if (!remake) stillPresent_[it->second] = true;
    }
    if (remake) {
        still_.clear();
        stillIndex_.clear();
        stillState_.clear();
        for (size_t i = 0; i < frame.items.size(); ++i)
            if (still(i)) {
                // Taken before add(), the size is the index the shape is about to get; stillState_
                // grows in step, so one index serves the key table, the states and the batch.
                stillIndex_[frame.items[i].key] = still_.shapes().size();
                stillState_.push_back(shapeState(frame.items[i]));
                still_.add(frame.items[i], meshes_.of(frame.items[i], pointLit), eye, light);
            }
        still_.upload(false);
        stillPresent_.assign(still_.shapes().size(), true);
        stillLighting_ = lighting.h;
        ++stillBatches_;
        counts_.stillBatchMade = true;
    }
    // Tells which batch and which of its shapes are shown: batch 7 with shapes 0 and 2 hashes 7,
    // 0, 2. Hiding a shape thereby renews the kept shadow without renewing the batch.
    FrameHash shown;
    shown.add(stillBatches_);
    for (size_t s = 0; s < stillPresent_.size(); ++s)
        if (stillPresent_[s]) shown.add(s);
    stillBatchSignature_ = shown.h;
    const size_t stills = still_.shapes().size();
    stillSeen_.assign(stills, false);
    stillCasts_.assign(stills, false);
    for (size_t s = 0; s < stills; ++s) {
        if (!stillPresent_[s]) continue;
        const ShapeBatch::Shape& shape = still_.shapes()[s];
        stillSeen_[s] = view.touches(shape.centre, shape.radius);
        stillCasts_[s] = shadow.touches(shape.centre, shape.radius);
    }
    // The moving ones a software renderer would set up in vain, neither seen nor casting into
    // view, are left out.
    movingBatch_.clear();
    movingOpaque_.clear();
    movingCasts_.clear();
    std::vector<bool> seen;
    for (size_t i = 0; i < frame.items.size(); ++i) {
        if (still(i)) continue;
        const DrawItem& item = frame.items[i];
        const glm::vec3 centre(item.model[3]);
        // Measured by the longest of the model's axes: lengths 1, 3 and 2 give 0.87 * 3 = 2.61, or
        // 1.2 * 3 = 3.6 for an item with a part. changedAreas() uses the same two factors.
        const float radius = (item.part ? 1.2f : 0.87f) * std::max({glm::length(glm::vec3(item.model[0])),
                                                                   glm::length(glm::vec3(item.model[1])),
                                                                   glm::length(glm::vec3(item.model[2]))});
        const bool opaque = item.opaque();
        // See-through shapes cast no shadow. An opaque one outside the view stays in the batch
        // when it reaches into the shadow box.
        const bool inView = view.touches(centre, radius), casts = opaque && shadow.touches(centre, radius);
        if (!inView && !casts) continue;
        movingBatch_.add(item, meshes_.of(item, pointLit), eye, light);
        movingOpaque_.push_back(opaque && inView);
        movingCasts_.push_back(casts);
        seen.push_back(inView);
    }
    movingBatch_.upload(true);
    // Seen but false in movingOpaque_ leaves just the see-through shapes in view. Blending mixes
    // each with what is already painted behind it, hence the sort by distance.
    clearOrder_.clear();
    for (size_t s = 0; s < seen.size(); ++s)
        if (seen[s] && !movingOpaque_[s]) clearOrder_.push_back(s);
    const auto& shapes = movingBatch_.shapes();
    std::sort(clearOrder_.begin(), clearOrder_.end(),
              [&](size_t a, size_t b) { return shapes[a].distance > shapes[b].distance; });
}

// Runs after batch(), whose signature and casting flags it reads. It may leave a shadow
// framebuffer and viewport set, so drawScene() sets its own again.
void SceneDrawer::drawShadows(const ShadowBox& box) {
    glUseProgram(depthProgram_);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the light, more on steep faces, so that a lit
    // face does not fall into its own shadow.
    glPolygonOffset(1.5f, 3.0f);
    // The still shapes' shadow is kept until they or the box change.
    FrameHash still;
    still.add(stillBatchSignature_);
    still.add(box.viewProj);
    if (still.h != stillShadowSignature_) {
        glUniformMatrix4fv(glUniform(depthProgram_, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(box.viewProj));
        glViewport(0, 0, stillShadow_.size, stillShadow_.size);
        glBindFramebuffer(GL_FRAMEBUFFER, stillShadow_.fbo);
        glClear(GL_DEPTH_BUFFER_BIT);
        still_.draw([&](size_t s) { return stillCasts_[s]; });
        stillShadowSignature_ = still.h;
        counts_.stillShadowRedrawn = true;
    }
    // The moving shapes in a box just round them, so that their map is small and sharp.
    std::vector<glm::vec4> spheres;
    const auto& shapes = movingBatch_.shapes();
    for (size_t s = 0; s < shapes.size(); ++s)
        if (movingCasts_[s]) spheres.emplace_back(shapes[s].centre, shapes[s].radius);
    // With no caster the moving map keeps its old depths; drawScene() passes this flag on so that
    // the shader leaves the map unread.
    shadowHasMoving_ = !spheres.empty();
    if (shadowHasMoving_) {
        movingBox_ = fitAround(box, spheres);
        glUniformMatrix4fv(glUniform(depthProgram_, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(movingBox_.viewProj));
        glViewport(0, 0, movingShadow_.size, movingShadow_.size);
        glBindFramebuffer(GL_FRAMEBUFFER, movingShadow_.fbo);
        glClear(GL_DEPTH_BUFFER_BIT);
        movingBatch_.draw([&](size_t s) { return movingCasts_[s]; });
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Replaces all the buffers when the size changes. Clearing target_ also resets `drawn`, which
// makes draw() paint the whole of the new image, whose contents start undefined.
void SceneDrawer::prepareTarget(int width, int height) {
    if (target_.width == width && target_.height == height) return;
    // Without samples fbo and resolvedFbo are the same framebuffer, deleted once further down.
    // OpenGL's delete calls ignore names that are still 0.
    if (target_.fbo != target_.resolvedFbo) glDeleteFramebuffers(1, &target_.fbo);
    glDeleteRenderbuffers(1, &target_.color);
    glDeleteRenderbuffers(1, &target_.depth);
    glDeleteFramebuffers(1, &target_.resolvedFbo);
    glDeleteTextures(1, &target_.resolved);
    glDeleteFramebuffers(1, &target_.smoothedFbo);
    glDeleteTextures(1, &target_.smoothed);
    target_ = {};
    if (width <= 0 || height <= 0) return;
    target_.width = width;
    target_.height = height;
    // The image kept to show again: drawn into directly, or resolved into from the samples; and
    // without samples, a copy with its edges smoothed.
    auto image = [&](unsigned& fbo, unsigned& texture) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    };
    // The resolved image is made last because image() leaves its framebuffer bound: without
    // samples, the depth buffer below is attached to that one.
    if (samples_ == 0) image(target_.smoothedFbo, target_.smoothed);
    image(target_.resolvedFbo, target_.resolved);
    glGenRenderbuffers(1, &target_.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target_.depth);
    if (samples_ > 0) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
        glGenRenderbuffers(1, &target_.color);
        glBindRenderbuffer(GL_RENDERBUFFER, target_.color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glGenFramebuffers(1, &target_.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target_.color);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        target_.fbo = target_.resolvedFbo;
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the scene's framebuffer is not complete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

uint64_t SceneDrawer::viewSignature(const SceneFrame& frame, int width, int height) const {
    FrameHash h;
    h.add(width);
    h.add(height);
    for (const SceneLight& l : frame.lights) {
        h.add(l.directional);
        h.add(l.direction);
        h.add(l.position);
        h.add(l.color);
        h.add(l.range);
    }
    h.add(frame.hasCamera);
    h.add(frame.camera.eye);
    h.add(frame.camera.rotation);
    h.add(frame.camera.fieldOfView);
    h.add(frame.skyZenith);
    h.add(frame.skyHorizon);
    return h.h;
}

// Compares each item with the state kept in drawnShapes_ and then overwrites that state, so it has
// to run once for every frame, even one painted whole; a second call for the same frame would find
// nothing changed.
std::vector<glm::ivec4> SceneDrawer::changedAreas(const SceneFrame& frame, const glm::mat4& viewProj, int width, int height) {
    ++frames_;
    std::vector<glm::ivec4> boxes;
    bool everywhere = false;
    const glm::vec3 sun = frame.shadowLight >= 0 ? glm::normalize(frame.lights[size_t(frame.shadowLight)].direction)
                                                 : glm::vec3(0, -1, 0);
    // Where a shape's bounding box falls on the screen, and where its shadow falls on the ground.
    auto cover = [&](const glm::mat4& m, bool model) {
        const float r = (model ? 1.2f : 0.87f) * std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                                                         glm::length(glm::vec3(m[2]))});
        const glm::vec3 c(m[3]);
        auto sphere = [&](glm::vec3 at, float radius) {
            glm::vec2 low(1e9f), high(-1e9f);
            for (float x : {-1.0f, 1.0f})
                for (float y : {-1.0f, 1.0f})
                    for (float z : {-1.0f, 1.0f}) {
                        glm::vec4 p = viewProj * glm::vec4(at + glm::vec3(x, y, z) * radius, 1);
                        // A corner level with the eye or behind it has no usable place on the
                        // screen, so the search for a box ends and the whole image is taken.
                        if (p.w <= 1e-4f) {
                            everywhere = true;
                            return;
                        }
                        glm::vec2 ndc = glm::vec2(p) / p.w;
                        low = glm::min(low, ndc);
                        high = glm::max(high, ndc);
                    }
            // A shape off the screen collapses onto its edge: right of an image 800 wide, low and
            // high both become 1 and the box runs from 798 to 800. Pixels count from the bottom
            // left, as glScissor expects.
            low = glm::clamp(low, glm::vec2(-1), glm::vec2(1));
            high = glm::clamp(high, glm::vec2(-1), glm::vec2(1));
            // In pixels, a little wider for the smoothed edges.
            boxes.push_back({std::max(0, int((low.x * 0.5f + 0.5f) * float(width)) - 2),
                             std::max(0, int((low.y * 0.5f + 0.5f) * float(height)) - 2),
                             std::min(width, int((high.x * 0.5f + 0.5f) * float(width)) + 3),
                             std::min(height, int((high.y * 0.5f + 0.5f) * float(height)) + 3)});
        };
        sphere(c, r);
        // Follows the light until it has dropped by the centre's height plus the radius. With c.y
        // = 2, r = 1 and sun = (0.6, -0.8, 0) that takes 3 / 0.8 = 3.75: the centre shifts by 2.25
        // in x and down to y = -1, and the radius grows to 1.25. The limit of -0.05 keeps the
        // divisor off zero.
        if (sun.y < -0.05f) sphere(c + sun * (std::max(c.y, 0.0f) + r) / -sun.y, r / -sun.y);
    };
    for (const DrawItem& item : frame.items) {
        // One value stands for either kind of geometry and is only compared, not followed. The 1
        // added keeps mesh 0 from looking like a null pointer.
        const void* mesh = item.part ? static_cast<const void*>(item.part) : reinterpret_cast<const void*>(size_t(item.mesh) + 1);
        auto [it, added] = drawnShapes_.try_emplace(item.key, ShapeState{item.model, item.color, mesh, item.emissive, frames_});
        ShapeState& s = it->second;
        if (added) {
            cover(item.model, item.part);
        } else if (s.model != item.model || s.color != item.color || s.mesh != mesh || s.emissive != item.emissive) {
            cover(s.model, s.mesh == static_cast<const void*>(item.part) && item.part);
            cover(item.model, item.part);
            s = {item.model, item.color, mesh, item.emissive, frames_};
        }
        s.frame = frames_;
    }
    // An older stamp means the shape is gone from the frame, so the place where it last stood is
    // painted over, with the larger radius. erase() returns the next iterator, so only the other
    // branch steps on.
    for (auto it = drawnShapes_.begin(); it != drawnShapes_.end();)
        if (it->second.frame != frames_) {
            cover(it->second.model, true);
            it = drawnShapes_.erase(it);
        } else {
            ++it;
        }
    // Checked after both loops, so that drawnShapes_ is up to date whichever way the function
    // ends.
    if (everywhere) return {{0, 0, width, height}};
    return joinAreas(std::move(boxes), width * height / kAreaSlack, kMostAreas);
}

void SceneDrawer::draw(const SceneFrame& given, int width, int height) {
    int into = 0;
    // The caller's framebuffer is bound again at the end, as painting switches between several.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &into);
    const SceneFrame& frame = given.lights.empty() ? withSun(given) : given;
    // Rounded to the nearest pixel, 1001 at 0.75 giving 751, and at least 1, since prepareTarget()
    // makes nothing for a size of zero.
    const int w = std::max(1, int(float(width) * sceneScale_ + 0.5f));
    const int h = std::max(1, int(float(height) * sceneScale_ + 0.5f));
    prepareTarget(w, h);
    counts_ = {};
    const SceneCamera camera = frame.hasCamera ? frame.camera : SceneCamera{};
    const glm::mat4 viewProj = camera.projection(float(w) / float(h)) * camera.view();
    std::vector<glm::ivec4> areas = changedAreas(frame, viewProj, w, h);
    const uint64_t view = viewSignature(frame, w, h);
    int pixels = 0;
    for (const glm::ivec4& a : areas) pixels += areaOf(a);
    // Above half the pixels, 240000 in an 800 x 600 image, one full pass replaces the parts. A
    // changed view can alter any pixel, whatever the shapes do.
    const bool whole = !target_.drawn || view != lastView_ || pixels > w * h / 2;
    if (whole) areas = {{0, 0, w, h}};
    // No areas means that nothing changed: the target keeps its image, and counts_ stays at its
    // cleared values.
    if (!areas.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
        drawScene(frame, w, h, areas, whole);
        for (const glm::ivec4& area : areas)
            if (target_.fbo != target_.resolvedFbo) {
                // Resolved into the kept image, only where it was drawn.
                glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.fbo);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_.resolvedFbo);
                glBlitFramebuffer(area.x, area.y, area.z, area.w, area.x, area.y, area.z, area.w, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            } else {
                smoothing_.run(target_.resolved, target_.smoothedFbo, {w, h}, area);
            }
        target_.drawn = true;
        lastView_ = view;
        counts_.redrawn = true;
        counts_.whole = whole;
        counts_.areas = int(areas.size());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, unsigned(into));
    glViewport(0, 0, width, height);
}

namespace {

// The view's matrix narrowed to `area` of the image: what it sees is what reaches that part.
glm::mat4 narrowed(const glm::mat4& viewProj, const glm::ivec4& area, int width, int height) {
    // Stretches the area to the full -1 to 1 range. In an image 800 wide, x from 200 to 400 is
    // -0.5 to 0, so the scale is 2 / 0.5 = 4 and the shift 0.5 / 0.5 = 1: -0.5 goes to -1 and 0 to
    // 1. The result only chooses shapes; painting uses the full view with a scissor. The area
    // needs a width and height above zero.
    const glm::vec2 low = glm::vec2(area.x, area.y) / glm::vec2(width, height) * 2.0f - 1.0f;
    const glm::vec2 high = glm::vec2(area.z, area.w) / glm::vec2(width, height) * 2.0f - 1.0f;
    glm::mat4 crop(1);
    crop[0][0] = 2 / (high.x - low.x);
    crop[1][1] = 2 / (high.y - low.y);
    crop[3][0] = -(high.x + low.x) / (high.x - low.x);
    crop[3][1] = -(high.y + low.y) / (high.y - low.y);
    return crop * viewProj;
}

}  // namespace

// Paints into the framebuffer bound on entry. `areas` must hold at least one entry, which draw()
// sees to.
void SceneDrawer::drawScene(const SceneFrame& frame, int width, int height, const std::vector<glm::ivec4>& areas, bool whole) {
    int into = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &into);
    glEnable(GL_DEPTH_TEST);
    // The sky lies at depth 1, the very value the depth buffer is cleared to, so GL_LESS would
    // reject it.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    // glClear obeys the scissor, and the shadow maps have to be cleared whole.
    glDisable(GL_SCISSOR_TEST);
    still_.resetCounts();
    movingBatch_.resetCounts();

    SceneCamera camera = frame.hasCamera ? frame.camera : SceneCamera{};
    float aspect = height > 0 ? float(width) / float(height) : 1;
    glm::mat4 viewProj = camera.projection(aspect) * camera.view();
    const bool shadowed = frame.shadowLight >= 0;
    if (shadowed) box_ = fitShadowBox(camera, aspect, frame.lights[size_t(frame.shadowLight)].direction, kShadowReach);
    bool pointLit = false;
    for (const SceneLight& l : frame.lights) pointLit = pointLit || !l.directional;
    // Drawing parts of the image, only the shapes that reach into the box round them are batched,
    // and of those each part draws the ones that reach into it.
    glm::ivec4 round = areas.front();
    for (const glm::ivec4& a : areas) round = {glm::min(glm::ivec2(round), glm::ivec2(a)), glm::max(glm::ivec2(round.z, round.w), glm::ivec2(a.z, a.w))};
    batch(frame, pointLit, Frustum(whole ? viewProj : narrowed(viewProj, round, width, height)),
          shadowed ? Frustum(box_.viewProj) : Frustum());
    if (shadowed) {
        drawShadows(box_);
        glBindFramebuffer(GL_FRAMEBUFFER, unsigned(into));
    }

    glViewport(0, 0, width, height);
    glUseProgram(litProgram_);
    glUniformMatrix4fv(glUniform(litProgram_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(glUniform(litProgram_, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(box_.viewProj));
    // Both boxes look along the light: the moving one's coordinates are the still one's, moved and scaled.
    const glm::vec2 scale = (box_.high - box_.low) / (movingBox_.high - movingBox_.low);
    const glm::vec2 offset = ((box_.low + box_.high) - (movingBox_.low + movingBox_.high)) / (movingBox_.high - movingBox_.low);
    glUniform4f(glUniform(litProgram_, "uMovingBox"), scale.x, scale.y, offset.x, offset.y);
    glUniform3fv(glUniform(litProgram_, "uEye"), 1, glm::value_ptr(camera.eye));
    glUniform3fv(glUniform(litProgram_, "uSkyHorizon"), 1, glm::value_ptr(frame.skyHorizon));
    glUniform1f(glUniform(litProgram_, "uShadowTexel"), 1.0f / float(stillShadow_.size));
    glUniform1f(glUniform(litProgram_, "uMovingTexel"), 1.0f / float(movingShadow_.size));
    const bool sunShadows = shadowed;
    glUniform1i(glUniform(litProgram_, "uShadowed"), sunShadows);
    glUniform1i(glUniform(litProgram_, "uMovingShadowed"), sunShadows && shadowHasMoving_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, movingShadow_.map);
    glUniform1i(glUniform(litProgram_, "uMovingMap"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, stillShadow_.map);
    glUniform1i(glUniform(litProgram_, "uShadowMap"), 0);
    glUseProgram(skyProgram_);
    glm::mat4 inverse = glm::inverse(viewProj);
    glUniformMatrix4fv(glUniform(skyProgram_, "uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(glUniform(skyProgram_, "uEye"), 1, glm::value_ptr(camera.eye));
    glUniform3fv(glUniform(skyProgram_, "uSkyZenith"), 1, glm::value_ptr(frame.skyZenith));
    glUniform3fv(glUniform(skyProgram_, "uSkyHorizon"), 1, glm::value_ptr(frame.skyHorizon));

    const auto& moving = movingBatch_.shapes();
    const auto& still = still_.shapes();
    for (const glm::ivec4& area : areas) {
        // With one part, the batches' own choice is the part's.
        const Frustum part = areas.size() > 1 ? Frustum(narrowed(viewProj, area, width, height)) : Frustum();
        auto reaches = [&](const ShapeBatch::Shape& shape) { return areas.size() == 1 || part.touches(shape.centre, shape.radius); };
        if (!whole) {
            // The depth clear stays inside the scissor as the drawing does, so pixels outside the
            // area keep their last colours.
            glEnable(GL_SCISSOR_TEST);
            glScissor(area.x, area.y, area.z - area.x, area.w - area.y);
        }
        // The see-through pass of the area before leaves blending on. Colour is not cleared, since
        // the opaque shapes and the sky together cover the area.
        glDisable(GL_BLEND);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(litProgram_);
        // Moving shapes first: they are mostly the characters the camera looks at, nearest.
        movingBatch_.draw([&](size_t s) { return movingOpaque_[s] && reaches(moving[s]); });
        still_.draw([&](size_t s) { return stillSeen_[s] && reaches(still[s]); });

        // The sky where nothing stands: at the far plane, so the depth test keeps it behind.
        glUseProgram(skyProgram_);
        // Off until the area is done: neither the sky nor the see-through shapes write depth,
        // though both are tested against the opaque ones.
        glDepthMask(GL_FALSE);
        // A core profile needs a vertex array bound to draw, even when the shader reads no
        // attributes.
        glBindVertexArray(emptyVao_);
        // The corners come from gl_VertexID: (-1, -1), (3, -1) and (-1, 3), a triangle that holds
        // the whole screen.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);

        glUseProgram(litProgram_);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // One draw for each shape, so that clearOrder_ and not the order in the batch decides what
        // is blended first.
        for (size_t s : clearOrder_)
            if (reaches(moving[s])) movingBatch_.draw([&](size_t k) { return k == s; });
        // glClear leaves depth alone while the mask is off, so the next area, or the next frame's
        // shadow maps, would keep old depths.
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_BLEND);
    // glBlitFramebuffer obeys the scissor too, and draw() resolves the areas after this returns.
    glDisable(GL_SCISSOR_TEST);
    counts_.drawCalls = still_.drawCalls() + movingBatch_.drawCalls();
    counts_.triangles = still_.trianglesDrawn() + movingBatch_.trianglesDrawn();
}

// Reads the lists the last drawScene() left, in the order it paints, without the sky. After a
// partial redraw they hold just the shapes that reached the box round the changed parts.
std::vector<float> SceneDrawer::viewTriangles() const {
    std::vector<float> out;
    movingBatch_.corners([&](size_t s) { return bool(movingOpaque_[s]); }, out);
    still_.corners([&](size_t s) { return bool(stillSeen_[s]); }, out);
    for (size_t s : clearOrder_) movingBatch_.corners([&](size_t k) { return k == s; }, out);
    return out;
}

}  // namespace eng
