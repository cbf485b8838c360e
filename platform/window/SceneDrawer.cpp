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
constexpr int kMaxLights = 8;
// Half the side of the square around the camera's focus that the shadow covers.
constexpr float kShadowReach = 22;
const glm::vec3 kSky{0.56f, 0.76f, 0.96f};

// Lit per vertex: the software renderer that CI and many laptops run on pays for every pixel's
// shader, and the shapes are small. Only the shadow is looked up per pixel.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel, uViewProj, uLightViewProj;
uniform mat3 uNormal;
uniform vec4 uColor;
uniform bool uEmissive;
uniform vec3 uEye;
uniform int uLightCount, uShadowLight;
uniform vec4 uLightPosition[8];  // w: 0 directional (xyz is its direction), 1 point
uniform vec3 uLightColor[8];
uniform float uLightRange[8];
out vec3 vLit;     // what every light but the shadowing one gives
out vec3 vSunlit;  // what the shadowing one adds where it is not shadowed
out float vHaze;
out vec4 vLightSpace;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormal * aNormal);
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
    if (uEmissive) { lit = vec3(1.0); sun = vec3(0.0); }
    vLit = uColor.rgb * lit;
    vSunlit = uColor.rgb * sun;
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
uniform vec4 uColor;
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
    fragColor = vec4(mix(vLit + vSunlit * sun, uSky, vHaze), uColor.a);
}
)";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel, uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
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

SceneDrawer::SceneDrawer() {
    litProgram_ = program(kLitVertex, kLitFragment);
    depthProgram_ = program(kDepthVertex, kDepthFragment);
    for (int m = 0; m < kMeshCount; ++m) {
        std::vector<MeshVertex> v = meshTriangles(Mesh(m));
        MeshBuffer& b = meshes_[size_t(m)];
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(MeshVertex)), v.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        b.vertices = int(v.size());
    }
    glBindVertexArray(0);

    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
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
    for (auto& b : meshes_) {
        glDeleteBuffers(1, &b.vbo);
        glDeleteVertexArrays(1, &b.vao);
    }
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowMap_);
    glDeleteProgram(litProgram_);
    glDeleteProgram(depthProgram_);
}

void SceneDrawer::drawItems(const SceneFrame& frame, bool depthOnly, unsigned prog, int modelLocation,
                            int colorLocation) {
    int normalLocation = depthOnly ? -1 : at(prog, "uNormal");
    int emissiveLocation = depthOnly ? -1 : at(prog, "uEmissive");
    auto drawOne = [&](const DrawItem& item) {
        const MeshBuffer& b = meshes_[size_t(item.mesh)];
        glUniformMatrix4fv(modelLocation, 1, GL_FALSE, glm::value_ptr(item.model));
        if (!depthOnly) {
            glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
            glUniformMatrix3fv(normalLocation, 1, GL_FALSE, glm::value_ptr(normal));
            glUniform4fv(colorLocation, 1, glm::value_ptr(item.color));
            glUniform1i(emissiveLocation, item.emissive);
        }
        glBindVertexArray(b.vao);
        glDrawArrays(GL_TRIANGLES, 0, b.vertices);
    };
    // Opaque shapes nearest first, so that the depth test spares the pixels hidden behind them;
    // then the see-through ones, blended over them.
    order_.clear();
    for (size_t i = 0; i < frame.items.size(); ++i)
        if (frame.items[i].color.a >= 0.999f) order_.push_back(i);
    glm::vec3 eye = frame.hasCamera ? frame.camera.eye : SceneCamera{}.eye;
    auto distance = [&](size_t i) { return glm::distance(glm::vec3(frame.items[i].model[3]), eye); };
    if (!depthOnly)
        std::sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return distance(a) < distance(b); });
    glDisable(GL_BLEND);
    for (size_t i : order_) drawOne(frame.items[i]);
    if (depthOnly) return;
    glEnable(GL_BLEND);
    for (const DrawItem& item : frame.items)
        if (item.color.a < 0.999f) drawOne(item);
}

void SceneDrawer::drawShadows(const SceneFrame& frame, const glm::mat4& lightViewProj) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(depthProgram_);
    glUniformMatrix4fv(at(depthProgram_, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    drawItems(frame, true, depthProgram_, at(depthProgram_, "uModel"), -1);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneDrawer::draw(const SceneFrame& given, int width, int height) {
    const SceneFrame& frame = given.lights.empty() ? withSun(given) : given;
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    SceneCamera camera = frame.hasCamera ? frame.camera : SceneCamera{};
    glm::vec3 forward = glm::vec3(camera.rotation * glm::vec4(0, 0, 1, 0));
    glm::mat4 lightViewProj(1);
    if (frame.shadowLight >= 0) {
        const SceneLight& sun = frame.lights[size_t(frame.shadowLight)];
        glm::vec3 focus = camera.eye + forward * (kShadowReach * 0.6f);
        glm::vec3 dir = glm::normalize(sun.direction);
        glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        glm::mat4 view = glm::lookAt(focus - dir * 40.0f, focus, up);
        lightViewProj = glm::ortho(-kShadowReach, kShadowReach, -kShadowReach, kShadowReach, 1.0f, 100.0f) * view;
        drawShadows(frame, lightViewProj);
    }

    glViewport(0, 0, width, height);
    glClearColor(kSky.r, kSky.g, kSky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame.items.empty()) return;
    glUseProgram(litProgram_);
    float aspect = height > 0 ? float(width) / float(height) : 1;
    glm::mat4 viewProj = camera.projection(aspect) * camera.view();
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
    drawItems(frame, false, litProgram_, at(litProgram_, "uModel"), at(litProgram_, "uColor"));
    glBindVertexArray(0);
}

}  // namespace eng
