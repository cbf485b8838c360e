#include "platform/window/SceneDrawer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/window/Gl.h"
#include "platform/window/GlProgram.h"

namespace eng {

namespace {

constexpr int kShadowSize = 2048, kSoftwareShadowSize = 1024;
constexpr int kMaxLights = 8;
constexpr int kSamples = 4;
// How far from the eye shadows are drawn.
constexpr float kShadowReach = 45;

// Lit per vertex: the software renderer that CI and many laptops run on pays for every pixel's
// shader. Only the shadow is looked up per pixel.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in float iEmissive;
uniform mat4 uViewProj, uLightViewProj;
uniform vec3 uEye, uSkyZenith, uSkyHorizon;
uniform int uLightCount, uShadowLight;
uniform vec4 uLightPosition[8];  // w: 0 directional (xyz is its direction), 1 point
uniform vec3 uLightColor[8];
uniform float uLightRange[8];
out vec3 vLit;     // what every light but the shadowing one gives
out vec3 vSunlit;  // what the shadowing one adds where it is not shadowed
out float vHaze;
out vec4 vLightSpace;
out float vAlpha;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    // A soft light from all around: the sky's from above, the ground's from below, never black.
    vec3 sky = uSkyZenith * 0.5 + vec3(0.05);
    vec3 ground = uSkyHorizon * 0.22 + vec3(0.08, 0.07, 0.06);
    vec3 lit = mix(ground, sky, n.y * 0.5 + 0.5);
    vec3 sun = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight;
        float fade = 1.0;
        if (uLightPosition[i].w == 0.0) {
            toLight = -uLightPosition[i].xyz;
        } else {
            vec3 d = uLightPosition[i].xyz - world.xyz;
            float dist = length(d);
            toLight = d / max(dist, 1e-4);
            float f = clamp(1.0 - dist / uLightRange[i], 0.0, 1.0);
            fade = f * f;
        }
        vec3 add = uLightColor[i] * max(dot(n, normalize(toLight)), 0.0) * fade;
        if (i == uShadowLight) sun += add; else lit += add;
    }
    if (iEmissive > 0.5) { lit = vec3(1.0); sun = vec3(0.0); }
    vLit = iColor.rgb * lit;
    vSunlit = iColor.rgb * sun;
    vAlpha = iColor.a;
    // Distance haze into the horizon's colour.
    vHaze = clamp((length(world.xyz - uEye) - 30.0) / 120.0, 0.0, 0.7);
    vLightSpace = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vLit;
in vec3 vSunlit;
in float vHaze;
in vec4 vLightSpace;
in float vAlpha;
uniform vec3 uSkyHorizon;
uniform bool uShadowed;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
void main() {
    float sun = 1.0;
    if (uShadowed) {
        vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
        // Four taps, each a filtered comparison of four texels: a soft edge.
        if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) {
            float d = uShadowTexel * 0.75, z = p.z - 0.0015;
            sun = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-d, -d), z)) + texture(uShadowMap, vec3(p.xy + vec2(d, -d), z)) +
                          texture(uShadowMap, vec3(p.xy + vec2(-d, d), z)) + texture(uShadowMap, vec3(p.xy + vec2(d, d), z)));
        }
    }
    fragColor = vec4(mix(vLit + vSunlit * sun, uSkyHorizon, vHaze), vAlpha);
}
)";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * iModel * vec4(aPosition, 1.0); }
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
    sun.direction = glm::normalize(forward + right * 0.6f + glm::vec3(0, -1.6f, 0));
    sun.color = glm::vec3(0.85f, 0.82f, 0.75f);
    lit.lights.push_back(sun);
    lit.shadowLight = 0;
    return lit;
}

// FNV-1a over plain bytes: what a frame is made of, to tell an unchanged one.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    template <class T>
    void add(const T& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof(T); ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
};

void makeShadowMap(unsigned& fbo, unsigned& map, int size) {
    glGenTextures(1, &map);
    glBindTexture(GL_TEXTURE_2D, map);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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
    sceneScale_ = sceneScale > 0 ? std::min(sceneScale, 1.0f) : 1.0f;
    shadowSize_ = soft ? kSoftwareShadowSize : kShadowSize;
    int maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = std::min(kSamples, maxSamples);
    litProgram_ = glProgram(kLitVertex, kLitFragment);
    depthProgram_ = glProgram(kDepthVertex, kDepthFragment);
    skyProgram_ = glProgram(kSkyVertex, kSkyFragment);
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceVbo_);
    makeShadowMap(stillShadow_.fbo, stillShadow_.map, shadowSize_);
    makeShadowMap(shadow_.fbo, shadow_.map, shadowSize_);
}

SceneDrawer::~SceneDrawer() {
    prepareTarget(0, 0);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &emptyVao_);
    for (Shadow* s : {&stillShadow_, &shadow_}) {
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
    for (int axis = 0; axis < 3; ++axis) {
        planes_[size_t(axis * 2)] = w + row(axis);
        planes_[size_t(axis * 2 + 1)] = w - row(axis);
    }
    for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
}

bool Frustum::touches(glm::vec3 centre, float radius) const {
    if (empty_) return false;
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

void SceneDrawer::gather(const SceneFrame& frame, const Frustum& view, const Frustum& shadow, bool pointLit) {
    moving_.update(frame.items, isMoving_);
    instances_.clear();
    opaque_.clear();
    clear_.clear();
    stillCasters_.clear();
    movingCasters_.clear();
    auto meshOf = [&](const DrawItem& item) {
        if (item.part) return meshes_.part(*item.part);
        return item.mesh == Mesh::Cube && !pointLit ? meshes_.plainCube() : meshes_.builtIn(item.mesh);
    };
    // A software renderer sets up every triangle it is given, on screen or not: shapes neither
    // seen nor casting a shadow into view are left out.
    auto radiusOf = [](const DrawItem& item) {
        // A unit shape's corners lie within 0.87 of its middle; a model's parts, within about 1.
        const float r = item.part ? 1.2f : 0.87f;
        return r * std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                             glm::length(glm::vec3(item.model[2]))});
    };
    const glm::vec3 eye = frame.hasCamera ? frame.camera.eye : SceneCamera{}.eye;
    struct Entry {
        size_t item;
        float distance;
        MeshRange mesh;
        bool seen, casts;
    };
    std::vector<Entry> entries;
    entries.reserve(frame.items.size());
    for (size_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        const glm::vec3 centre(item.model[3]);
        const float radius = radiusOf(item);
        const bool opaque = item.color.a >= 0.999f;
        Entry e{i, glm::distance(centre, eye), meshOf(item), view.touches(centre, radius),
                opaque && shadow.touches(centre, radius)};
        if (e.seen || e.casts) entries.push_back(e);
    }
    // One draw for each shape's instances: opaque ones nearest first, so that the depth test
    // spares the pixels hidden behind them; then see-through ones, farthest first, blended.
    std::map<int, std::vector<const Entry*>> byMesh;  // keyed by where the mesh's indices start
    for (const Entry& e : entries)
        if (frame.items[e.item].color.a >= 0.999f) byMesh[e.mesh.firstIndex].push_back(&e);
    auto instance = [&](const DrawItem& item) {
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(item.model)));
        instances_.push_back({item.model, glm::vec4(n[0], 0), glm::vec4(n[1], 0), glm::vec4(n[2], 0), item.color,
                              item.emissive ? 1.0f : 0.0f});
    };
    std::vector<std::pair<float, Draw>> opaqueDraws;
    for (auto& [first, list] : byMesh) {
        std::sort(list.begin(), list.end(), [](const Entry* a, const Entry* b) { return a->distance < b->distance; });
        // Three runs of one mesh: seen, casting a still shadow, casting a moving one. An
        // instance may be in more than one.
        auto run = [&](auto keep, std::vector<Draw>* into, std::vector<std::pair<float, Draw>>* sorted) {
            Draw d{list.front()->mesh, int(instances_.size()), 0};
            float nearest = 1e30f;
            for (const Entry* e : list)
                if (keep(*e)) {
                    instance(frame.items[e->item]);
                    ++d.count;
                    nearest = std::min(nearest, e->distance);
                }
            if (d.count == 0) return;
            if (into) into->push_back(d);
            if (sorted) sorted->push_back({nearest, d});
        };
        run([](const Entry& e) { return e.seen; }, nullptr, &opaqueDraws);
        run([&](const Entry& e) { return e.casts && !isMoving_[e.item]; }, &stillCasters_, nullptr);
        run([&](const Entry& e) { return e.casts && isMoving_[e.item]; }, &movingCasters_, nullptr);
    }
    std::sort(opaqueDraws.begin(), opaqueDraws.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [d, draw] : opaqueDraws) opaque_.push_back(draw);
    std::vector<const Entry*> clear;
    for (const Entry& e : entries)
        if (e.seen && frame.items[e.item].color.a < 0.999f) clear.push_back(&e);
    std::sort(clear.begin(), clear.end(), [](const Entry* a, const Entry* b) { return a->distance > b->distance; });
    for (const Entry* e : clear) {
        clear_.push_back({e->mesh, int(instances_.size()), 1});
        instance(frame.items[e->item]);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(Instance)), instances_.data(), GL_STREAM_DRAW);
}

void SceneDrawer::drawList(const std::vector<Draw>& list, bool depthOnly) {
    glBindVertexArray(meshes_.vertexArray());
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    auto attribute = [](unsigned index, int count, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offset));
        glVertexAttribDivisor(index, 1);
    };
    for (const Draw& d : list) {
        const size_t base = size_t(d.first) * sizeof(Instance);
        for (unsigned c = 0; c < 4; ++c) attribute(2 + c, 4, base + offsetof(Instance, model) + c * sizeof(glm::vec4));
        if (!depthOnly) {
            attribute(6, 3, base + offsetof(Instance, normal0));
            attribute(7, 3, base + offsetof(Instance, normal1));
            attribute(8, 3, base + offsetof(Instance, normal2));
            attribute(9, 4, base + offsetof(Instance, color));
            attribute(10, 1, base + offsetof(Instance, emissive));
        }
        glDrawElementsInstancedBaseVertex(GL_TRIANGLES, d.mesh.indexCount, GL_UNSIGNED_INT,
                                          reinterpret_cast<void*>(size_t(d.mesh.firstIndex) * sizeof(unsigned)), d.count,
                                          d.mesh.baseVertex);
        ++counts_.drawCalls;
        counts_.triangles += d.mesh.indexCount / 3 * d.count;
    }
    // The store's array is shared by both programs: leave no instance attribute on for the other.
    for (unsigned a = 2; a <= 10; ++a) glDisableVertexAttribArray(a);
    glBindVertexArray(0);
}

void SceneDrawer::prepareTarget(int width, int height) {
    if (target_.width == width && target_.height == height) return;
    if (target_.fbo) {
        glDeleteFramebuffers(1, &target_.fbo);
        glDeleteRenderbuffers(1, &target_.color);
        glDeleteRenderbuffers(1, &target_.depth);
    }
    target_ = {};
    lastFrame_ = 0;
    if (width <= 0 || height <= 0) return;
    target_.width = width;
    target_.height = height;
    glGenRenderbuffers(1, &target_.color);
    glBindRenderbuffer(GL_RENDERBUFFER, target_.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &target_.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target_.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &target_.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target_.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the scene's framebuffer is not complete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

uint64_t SceneDrawer::frameSignature(const SceneFrame& frame, int width, int height) const {
    Hash h;
    h.add(width);
    h.add(height);
    for (const DrawItem& item : frame.items) {
        h.add(item.mesh);
        h.add(item.model);
        h.add(item.color);
        h.add(item.emissive);
        h.add(item.part);
    }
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

void SceneDrawer::draw(const SceneFrame& frame, int width, int height) {
    int into = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &into);
    const int w = std::max(1, int(float(width) * sceneScale_ + 0.5f));
    const int h = std::max(1, int(float(height) * sceneScale_ + 0.5f));
    prepareTarget(w, h);
    counts_ = {};
    // Nothing changed: the multisampled image of the last frame is still there to show.
    const uint64_t signature = frameSignature(frame, w, h);
    if (signature != lastFrame_ || lastFrame_ == 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
        drawScene(frame, w, h);
        lastFrame_ = signature;
        counts_.redrawn = true;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, unsigned(into));
    if (w == width && h == height) {
        glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
        // A multisampled image resolves only at its own size: through the kept copy, then scaled.
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, unsigned(into));
        glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, unsigned(into));
    glViewport(0, 0, width, height);
}

void SceneDrawer::drawShadows(const ShadowBox& box, const SceneFrame& frame) {
    (void)frame;
    Hash still;
    still.add(box.viewProj);
    for (const Draw& d : stillCasters_) {
        still.add(d.mesh.firstIndex);
        for (int i = d.first; i < d.first + d.count; ++i) still.add(instances_[size_t(i)].model);
    }
    Hash moving;
    moving.add(still.h);
    for (const Draw& d : movingCasters_) {
        moving.add(d.mesh.firstIndex);
        for (int i = d.first; i < d.first + d.count; ++i) moving.add(instances_[size_t(i)].model);
    }
    glUseProgram(depthProgram_);
    glUniformMatrix4fv(glUniform(depthProgram_, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(box.viewProj));
    glViewport(0, 0, shadowSize_, shadowSize_);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    bool stillRedrawn = false;
    if (still.h != stillSignature_) {
        glBindFramebuffer(GL_FRAMEBUFFER, stillShadow_.fbo);
        glClear(GL_DEPTH_BUFFER_BIT);
        drawList(stillCasters_, true);
        stillSignature_ = still.h;
        stillRedrawn = counts_.stillShadowRedrawn = true;
    }
    shadowHasMoving_ = !movingCasters_.empty();
    if (shadowHasMoving_ && (stillRedrawn || moving.h != movingSignature_)) {
        // The still shapes' shadow, then the moving ones over it.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, stillShadow_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadow_.fbo);
        glBlitFramebuffer(0, 0, shadowSize_, shadowSize_, 0, 0, shadowSize_, shadowSize_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo);
        drawList(movingCasters_, true);
        movingSignature_ = moving.h;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneDrawer::drawScene(const SceneFrame& given, int width, int height) {
    int into = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &into);
    const SceneFrame& frame = given.lights.empty() ? withSun(given) : given;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);

    SceneCamera camera = frame.hasCamera ? frame.camera : SceneCamera{};
    float aspect = height > 0 ? float(width) / float(height) : 1;
    glm::mat4 viewProj = camera.projection(aspect) * camera.view();
    const bool shadowed = frame.shadowLight >= 0;
    if (shadowed) box_ = fitShadowBox(camera, aspect, frame.lights[size_t(frame.shadowLight)].direction, kShadowReach);
    bool pointLit = false;
    for (const SceneLight& l : frame.lights) pointLit = pointLit || !l.directional;
    gather(frame, Frustum(viewProj), shadowed ? Frustum(box_.viewProj) : Frustum(), pointLit);
    if (shadowed) {
        drawShadows(box_, frame);
        glBindFramebuffer(GL_FRAMEBUFFER, unsigned(into));
    }

    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(litProgram_);
    glUniformMatrix4fv(glUniform(litProgram_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(glUniform(litProgram_, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(box_.viewProj));
    glUniform3fv(glUniform(litProgram_, "uEye"), 1, glm::value_ptr(camera.eye));
    glUniform3fv(glUniform(litProgram_, "uSkyZenith"), 1, glm::value_ptr(frame.skyZenith));
    glUniform3fv(glUniform(litProgram_, "uSkyHorizon"), 1, glm::value_ptr(frame.skyHorizon));
    glUniform1f(glUniform(litProgram_, "uShadowTexel"), 1.0f / float(shadowSize_));
    int count = std::min<int>(kMaxLights, int(frame.lights.size()));
    glm::vec4 positions[kMaxLights];
    glm::vec3 colors[kMaxLights];
    float ranges[kMaxLights];
    for (int i = 0; i < count; ++i) {
        const SceneLight& l = frame.lights[size_t(i)];
        positions[i] = l.directional ? glm::vec4(glm::normalize(l.direction), 0) : glm::vec4(l.position, 1);
        colors[i] = l.color;
        ranges[i] = l.range;
    }
    glUniform1i(glUniform(litProgram_, "uLightCount"), count);
    glUniform1i(glUniform(litProgram_, "uShadowLight"), frame.shadowLight < count ? frame.shadowLight : -1);
    glUniform1i(glUniform(litProgram_, "uShadowed"), frame.shadowLight >= 0 && frame.shadowLight < count);
    if (count > 0) {
        glUniform4fv(glUniform(litProgram_, "uLightPosition"), count, glm::value_ptr(positions[0]));
        glUniform3fv(glUniform(litProgram_, "uLightColor"), count, glm::value_ptr(colors[0]));
        glUniform1fv(glUniform(litProgram_, "uLightRange"), count, ranges);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowHasMoving_ ? shadow_.map : stillShadow_.map);
    glUniform1i(glUniform(litProgram_, "uShadowMap"), 0);
    drawList(opaque_, false);

    // The sky where nothing stands: at the far plane, so the depth test keeps it behind.
    glUseProgram(skyProgram_);
    glm::mat4 inverse = glm::inverse(viewProj);
    glUniformMatrix4fv(glUniform(skyProgram_, "uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(glUniform(skyProgram_, "uEye"), 1, glm::value_ptr(camera.eye));
    glUniform3fv(glUniform(skyProgram_, "uSkyZenith"), 1, glm::value_ptr(frame.skyZenith));
    glUniform3fv(glUniform(skyProgram_, "uSkyHorizon"), 1, glm::value_ptr(frame.skyHorizon));
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);

    glUseProgram(litProgram_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawList(clear_, false);
    glDepthMask(GL_TRUE);
}

std::vector<float> SceneDrawer::viewTriangles() const {
    std::vector<float> out, corners;
    for (const auto* list : {&opaque_, &clear_})
        for (const Draw& d : *list) {
            corners.clear();
            meshes_.corners(d.mesh, corners);
            for (int i = d.first; i < d.first + d.count; ++i) {
                const glm::mat4& m = instances_[size_t(i)].model;
                for (size_t c = 0; c + 2 < corners.size(); c += 3) {
                    glm::vec4 p = m * glm::vec4(corners[c], corners[c + 1], corners[c + 2], 1);
                    out.insert(out.end(), {p.x, p.y, p.z});
                }
            }
        }
    return out;
}

}  // namespace eng
