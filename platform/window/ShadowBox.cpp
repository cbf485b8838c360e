#include "platform/window/ShadowBox.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/sceneview/SceneView.h"

namespace eng {

namespace {

// The box's light-space depth: casters from far above the ground to below it all fit.
constexpr float kLightDistance = 200, kDepthRange = 400;
// Tall things (walls, trees) stand up to this high over the ground the camera sees.
constexpr float kTallest = 6;

}  // namespace

ShadowBox fitShadowBox(const SceneCamera& camera, float aspect, glm::vec3 lightDirection, float reach) {
    glm::vec3 dir = glm::normalize(lightDirection);
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The light looks at the world's origin from far away: only the box across it follows the camera.
    glm::mat4 view = glm::lookAt(-dir * kLightDistance, glm::vec3(0), up);

    // The corners of the view, out to where their rays meet the ground (or the reach), and the
    // same points raised to the tallest things' height.
    glm::mat4 invViewProj = glm::inverse(camera.projection(aspect) * camera.view());
    glm::vec2 low(1e9f), high(-1e9f);
    auto take = [&](glm::vec3 p) {
        glm::vec4 l = view * glm::vec4(p, 1);
        low = glm::min(low, glm::vec2(l));
        high = glm::max(high, glm::vec2(l));
    };
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            glm::vec4 nearPoint = invViewProj * glm::vec4(x, y, -1, 1), farPoint = invViewProj * glm::vec4(x, y, 1, 1);
            glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
            glm::vec3 ray = glm::normalize(b - a);
            float along = reach;
            if (ray.y < -1e-4f) along = std::min(reach, (camera.eye.y - 0) / -ray.y);
            glm::vec3 end = camera.eye + ray * std::max(along, 0.5f);
            for (glm::vec3 p : {a, end, a + glm::vec3(0, kTallest, 0), end + glm::vec3(0, kTallest, 0)}) take(p);
        }
    // Snap: its size to steps of a quarter of a power of two, its place to a sixteenth of that.
    float size = std::max(high.x - low.x, high.y - low.y) + 2;
    size = std::exp2(std::ceil(std::log2(size) * 4) / 4);
    glm::vec2 centre = (low + high) * 0.5f;
    float step = size / 16;
    centre = glm::round(centre / step) * step;
    ShadowBox box;
    box.low = centre - glm::vec2(size / 2);
    box.high = centre + glm::vec2(size / 2);
    box.view = view;
    box.viewProj = glm::ortho(box.low.x, box.high.x, box.low.y, box.high.y, kLightDistance - kDepthRange / 2,
                              kLightDistance + kDepthRange / 2) * view;
    return box;
}

ShadowBox fitAround(const ShadowBox& light, const std::vector<glm::vec4>& spheres) {
    ShadowBox box;
    box.view = light.view;
    box.low = glm::vec2(1e9f);
    box.high = glm::vec2(-1e9f);
    for (const glm::vec4& s : spheres) {
        glm::vec2 at(light.view * glm::vec4(glm::vec3(s), 1));
        box.low = glm::min(box.low, at - glm::vec2(s.w));
        box.high = glm::max(box.high, at + glm::vec2(s.w));
    }
    if (spheres.empty()) box.low = box.high = glm::vec2(0);
    // Square, so that its texels are, and a little wider than the shapes.
    const float size = std::max(box.high.x - box.low.x, box.high.y - box.low.y) + 0.5f;
    const glm::vec2 centre = (box.low + box.high) * 0.5f;
    box.low = centre - glm::vec2(size / 2);
    box.high = centre + glm::vec2(size / 2);
    box.viewProj = glm::ortho(box.low.x, box.high.x, box.low.y, box.high.y, kLightDistance - kDepthRange / 2,
                              kLightDistance + kDepthRange / 2) * light.view;
    return box;
}

}  // namespace eng
