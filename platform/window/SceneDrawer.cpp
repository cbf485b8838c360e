#include "platform/window/SceneDrawer.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/window/Gl.h"

namespace eng {

namespace {

constexpr int kShadowSize = 1024;
// On a software renderer: a quarter of the pixels to shade, and a quarter of the shadow's.
constexpr float kSoftwareSceneScale = 0.5f;
constexpr int kSoftwareShadowSize = 512;
constexpr int kMaxLights = 8;
// Half the side of the square around the camera's focus that the shadow covers.
constexpr float kShadowReach = 22;
const glm::vec3 kSky{0.56f, 0.76f, 0.96f};

// Lit per vertex: the software renderer that CI and many laptops run on pays for every pixel's
// shader, and the shapes are small. Only the shadow is looked up per pixel.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;  // world space: the frame's shapes come in one batch
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aEmissive;
uniform mat4 uViewProj, uLightViewProj;
uniform vec3 uEye;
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
    vec4 world = vec4(aPosition, 1.0);
    vec3 n = normalize(aNormal);
    // Sky above, warm ground below.
    vec3 lit = mix(vec3(0.32, 0.28, 0.24), vec3(0.42, 0.48, 0.58), n.y * 0.5 + 0.5);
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
    if (aEmissive > 0.5) { lit = vec3(1.0); sun = vec3(0.0); }
    vLit = aColor.rgb * lit;
    vSunlit = aColor.rgb * sun;
    vAlpha = aColor.a;
    // Distance haze into the sky colour.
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
uniform vec3 uSky;
uniform bool uShadowed;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
void main() {
    float sun = 1.0;
    if (uShadowed) {
        vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
        // One tap: the linear filter of a depth comparison already softens the edge.
        if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0)
            sun = texture(uShadowMap, vec3(p.xy, p.z - 0.002));
    }
    fragColor = vec4(mix(vLit + vSunlit * sun, uSky, vHaze), vAlpha);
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

unsigned compile(GLenum kind, const char* source) {
    unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader: ") + log);
    }
    return s;
}

unsigned program(const char* vertex, const char* fragment) {
    unsigned p = glCreateProgram();
    unsigned v = compile(GL_VERTEX_SHADER, vertex), f = compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader program: ") + log);
    }
    return p;
}

int at(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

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

}  // namespace

SceneDrawer::SceneDrawer(float sceneScale) {
    const bool soft = softwareRenderer();
    sceneScale_ = sceneScale > 0 ? std::min(sceneScale, 1.0f) : (soft ? kSoftwareSceneScale : 1.0f);
    shadowSize_ = soft ? kSoftwareShadowSize : kShadowSize;
    litProgram_ = program(kLitVertex, kLitFragment);
    depthProgram_ = program(kDepthVertex, kDepthFragment);
    for (int m = 0; m < kMeshCount; ++m) meshes_[size_t(m)] = meshTriangles(Mesh(m));
    plainCube_ = plainCubeTriangles();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    auto attribute = [](unsigned index, int count, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(BatchVertex, position));
    attribute(1, 3, offsetof(BatchVertex, normal));
    attribute(2, 4, offsetof(BatchVertex, color));
    attribute(3, 1, offsetof(BatchVertex, emissive));
    glBindVertexArray(0);

    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

SceneDrawer::~SceneDrawer() {
    prepareTarget(0, 0);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowMap_);
    glDeleteProgram(litProgram_);
    glDeleteProgram(depthProgram_);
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

void SceneDrawer::batch(const SceneFrame& frame, const Frustum& view, const Frustum& shadow) {
    // A draw call costs a software renderer more than the shapes' few hundred vertices each, so
    // the whole frame goes in one buffer; and it sets up every triangle it is given, on screen or
    // not, so shapes neither seen nor casting a shadow into view are left out.
    auto shown = [&](const DrawItem& item) {
        const glm::vec3 centre(item.model[3]);
        // The shapes are unit sized, so half the longest scaled axis diagonal bounds them.
        const float radius =
            0.87f * std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                              glm::length(glm::vec3(item.model[2]))});
        return view.touches(centre, radius) || shadow.touches(centre, radius);
    };
    // Opaque shapes nearest first, so that the depth test spares the pixels hidden behind them;
    // then the see-through ones, blended over them.
    order_.clear();
    for (size_t i = 0; i < frame.items.size(); ++i)
        if (frame.items[i].opaque() && shown(frame.items[i])) order_.push_back(i);
    glm::vec3 eye = frame.hasCamera ? frame.camera.eye : SceneCamera{}.eye;
    auto distance = [&](size_t i) { return glm::distance(glm::vec3(frame.items[i].model[3]), eye); };
    std::sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return distance(a) < distance(b); });
    for (size_t i = 0; i < frame.items.size(); ++i)
        if (!frame.items[i].opaque() && shown(frame.items[i])) order_.push_back(i);

    bool pointLit = false;
    for (const SceneLight& l : frame.lights) pointLit = pointLit || !l.directional;
    vertices_.clear();
    opaqueVertices_ = 0;
    for (size_t i : order_) {
        const DrawItem& item = frame.items[i];
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
        const float emissive = item.emissive ? 1.0f : 0.0f;
        const auto& mesh = item.mesh == Mesh::Cube && !pointLit ? plainCube_ : meshes_[size_t(item.mesh)];
        for (const MeshVertex& v : mesh) {
            const glm::vec3 p{v.position[0], v.position[1], v.position[2]}, n{v.normal[0], v.normal[1], v.normal[2]};
            vertices_.push_back({glm::vec3(item.model * glm::vec4(p, 1)), normal * n, item.color, emissive});
        }
        if (item.opaque()) opaqueVertices_ = int(vertices_.size());
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(BatchVertex)), vertices_.data(), GL_STREAM_DRAW);
}

void SceneDrawer::prepareTarget(int width, int height) {
    if (target_.width == width && target_.height == height) return;
    if (target_.fbo) {
        glDeleteFramebuffers(1, &target_.fbo);
        glDeleteRenderbuffers(1, &target_.color);
        glDeleteRenderbuffers(1, &target_.depth);
    }
    target_ = {};
    if (width <= 0 || height <= 0) return;
    target_.width = width;
    target_.height = height;
    glGenRenderbuffers(1, &target_.color);
    glBindRenderbuffer(GL_RENDERBUFFER, target_.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &target_.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target_.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &target_.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target_.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the scene's framebuffer is not complete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneDrawer::draw(const SceneFrame& frame, int width, int height) {
    if (sceneScale_ >= 1) {
        drawScene(frame, width, height);
        return;
    }
    const int w = std::max(1, int(float(width) * sceneScale_ + 0.5f));
    const int h = std::max(1, int(float(height) * sceneScale_ + 0.5f));
    prepareTarget(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
    drawScene(frame, w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

void SceneDrawer::drawShadows(const glm::mat4& lightViewProj) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(depthProgram_);
    glUniformMatrix4fv(at(depthProgram_, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, opaqueVertices_);
}

void SceneDrawer::drawScene(const SceneFrame& given, int width, int height) {
    int into = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &into);
    const SceneFrame& frame = given.lights.empty() ? withSun(given) : given;
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    SceneCamera camera = frame.hasCamera ? frame.camera : SceneCamera{};
    glm::vec3 forward = glm::vec3(camera.rotation * glm::vec4(0, 0, 1, 0));
    float aspect = height > 0 ? float(width) / float(height) : 1;
    glm::mat4 viewProj = camera.projection(aspect) * camera.view();
    glm::mat4 lightViewProj(1);
    const bool shadowed = frame.shadowLight >= 0;
    if (shadowed) {
        const SceneLight& sun = frame.lights[size_t(frame.shadowLight)];
        glm::vec3 focus = camera.eye + forward * (kShadowReach * 0.6f);
        glm::vec3 dir = glm::normalize(sun.direction);
        glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        glm::mat4 view = glm::lookAt(focus - dir * 40.0f, focus, up);
        lightViewProj = glm::ortho(-kShadowReach, kShadowReach, -kShadowReach, kShadowReach, 1.0f, 100.0f) * view;
    }
    batch(frame, Frustum(viewProj), shadowed ? Frustum(lightViewProj) : Frustum());
    if (shadowed && opaqueVertices_ > 0) {
        drawShadows(lightViewProj);
        glBindFramebuffer(GL_FRAMEBUFFER, unsigned(into));
    }

    glViewport(0, 0, width, height);
    glClearColor(kSky.r, kSky.g, kSky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (vertices_.empty()) return;
    glUseProgram(litProgram_);
    glUniformMatrix4fv(at(litProgram_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(at(litProgram_, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glUniform3fv(at(litProgram_, "uEye"), 1, glm::value_ptr(camera.eye));
    glUniform3fv(at(litProgram_, "uSky"), 1, glm::value_ptr(kSky));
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
    glUniform1i(at(litProgram_, "uLightCount"), count);
    glUniform1i(at(litProgram_, "uShadowLight"), frame.shadowLight < count ? frame.shadowLight : -1);
    glUniform1i(at(litProgram_, "uShadowed"), frame.shadowLight >= 0 && frame.shadowLight < count);
    if (count > 0) {
        glUniform4fv(at(litProgram_, "uLightPosition"), count, glm::value_ptr(positions[0]));
        glUniform3fv(at(litProgram_, "uLightColor"), count, glm::value_ptr(colors[0]));
        glUniform1fv(at(litProgram_, "uLightRange"), count, ranges);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glUniform1i(at(litProgram_, "uShadowMap"), 0);
    glBindVertexArray(vao_);
    glDisable(GL_BLEND);
    glDrawArrays(GL_TRIANGLES, 0, opaqueVertices_);
    glEnable(GL_BLEND);
    glDrawArrays(GL_TRIANGLES, opaqueVertices_, int(vertices_.size()) - opaqueVertices_);
    glBindVertexArray(0);
}

}  // namespace eng
