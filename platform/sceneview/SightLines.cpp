#include "platform/sceneview/SightLines.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/Model.h"

namespace eng {

namespace {

// A parameter range of the segment, [from, to] within [0, 1]; empty once from > to.
struct Span {
    float from = 0, to = 1;
    bool empty() const { return from > to; }
};

// Keeps the part of the span where lo <= p + t d <= hi along one axis.
void clip(Span& s, float p, float d, float lo, float hi) {
    if (std::fabs(d) < 1e-9f) {
        if (p <= lo || p >= hi) s = {1, 0};  // along a face is not through it
        return;
    }
    float t0 = (lo - p) / d, t1 = (hi - p) / d;
    if (t0 > t1) std::swap(t0, t1);
    s.from = std::max(s.from, t0);
    s.to = std::min(s.to, t1);
}

// Keeps the part of the span where |p + t d| <= r, p and d in as many axes as given.
template <class V>
void clipRound(Span& s, V p, V d, float r) {
    const float a = glm::dot(d, d), b = 2 * glm::dot(p, d), c = glm::dot(p, p) - r * r;
    if (a < 1e-12f) {
        if (c > 0) s = {1, 0};
        return;
    }
    const float disc = b * b - 4 * a * c;
    if (disc < 0) {
        s = {1, 0};
        return;
    }
    const float root = std::sqrt(disc);
    s.from = std::max(s.from, (-b - root) / (2 * a));
    s.to = std::min(s.to, (-b + root) / (2 * a));
}

// A hair of overlap is a shape touched, not passed through.
constexpr float kThrough = 1e-4f;

}  // namespace

bool inView(const SceneFrame& frame, glm::vec3 point, float aspect) {
    return inPicture(frame, point, {aspect, 1}).has_value();
}

std::optional<glm::vec2> inPicture(const SceneFrame& frame, glm::vec3 point, glm::vec2 size) {
    const SceneCamera camera = frame.hasCamera ? frame.camera : SceneCamera{};
    const glm::vec4 clipped = camera.projection(size.x / size.y) * camera.view() * glm::vec4(point, 1);
    if (clipped.w <= 0) return std::nullopt;
    const glm::vec3 ndc = glm::vec3(clipped) / clipped.w;
    if (std::fabs(ndc.x) > 1 || std::fabs(ndc.y) > 1 || ndc.z < -1 || ndc.z > 1) return std::nullopt;
    return glm::vec2((ndc.x + 1) / 2 * size.x, (1 - ndc.y) / 2 * size.y);
}

bool crosses(const DrawItem& item, glm::vec3 a, glm::vec3 b) {
    if (std::fabs(glm::determinant(item.model)) < 1e-12f) return false;  // flattened to nothing
    const glm::mat4 local = glm::inverse(item.model);
    const glm::vec3 p = glm::vec3(local * glm::vec4(a, 1));
    const glm::vec3 d = glm::vec3(local * glm::vec4(b, 1)) - p;
    Span s;
    if (item.part) {
        // A model's part: its bounds in the node's frame.
        const Vec3 low = item.part->low, high = item.part->high;
        clip(s, p.x, d.x, low.x, high.x);
        clip(s, p.y, d.y, low.y, high.y);
        clip(s, p.z, d.z, low.z, high.z);
        return !s.empty() && (s.to - s.from) * glm::length(d) > kThrough;
    }
    switch (item.mesh) {
        case Mesh::Cube:
            for (int i = 0; i < 3; ++i) clip(s, p[i], d[i], -0.5f, 0.5f);
            break;
        case Mesh::Sphere:
            clipRound(s, p, d, 0.5f);
            break;
        case Mesh::Cylinder:
            clip(s, p.y, d.y, -0.5f, 0.5f);
            clipRound(s, glm::vec2(p.x, p.z), glm::vec2(d.x, d.z), 0.5f);
            break;
        case Mesh::Plane: {
            // No inside to pass through: the segment crosses it from one side to the other.
            if (std::fabs(d.y) < 1e-9f || (p.y > 0) == (p.y + d.y > 0)) return false;
            const float t = -p.y / d.y;
            return std::fabs(p.x + t * d.x) <= 5 && std::fabs(p.z + t * d.z) <= 5;
        }
    }
    // In local units: the segment's parameter times its local length.
    return !s.empty() && (s.to - s.from) * glm::length(d) > kThrough;
}

std::vector<const DrawItem*> opaqueBetween(const SceneFrame& frame, glm::vec3 point) {
    const glm::vec3 eye = frame.hasCamera ? frame.camera.eye : SceneCamera{}.eye;
    std::vector<const DrawItem*> out;
    for (const DrawItem& item : frame.items)
        if (item.opaque() && crosses(item, eye, point)) out.push_back(&item);
    return out;
}

}  // namespace eng
