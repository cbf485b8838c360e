#pragma once
// Where the sun's shadow map lies: a box along the light that covers the ground the camera sees
// (out to a reach), snapped to steps of its own size, so that a camera gliding a little leaves
// it where it was and the shadow map need not be drawn again.
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct SceneCamera;

struct ShadowBox {
    glm::mat4 viewProj{1};
    glm::mat4 view{1};  // the light's, shared by every box of that light
    glm::vec2 low{0}, high{0};  // across the light, in the light's view
    bool operator==(const ShadowBox& o) const { return low == o.low && high == o.high && viewProj == o.viewProj; }
};

// `reach`: how far from the eye the shadow is drawn.
ShadowBox fitShadowBox(const SceneCamera& camera, float aspect, glm::vec3 lightDirection, float reach);
// A box of the same light just round `spheres` (centre, radius), for the shapes that move.
ShadowBox fitAround(const ShadowBox& light, const std::vector<glm::vec4>& spheres);

}  // namespace eng
