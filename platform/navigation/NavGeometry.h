#pragma once
// What a navigation mesh is built from: static triangles in world space, and the size of the
// agents that walk on it. Plain values, so that a worker thread can build from a copy.
#include <array>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

struct NavAgentSize {
    float radius = 0.5f;
    float height = 2;
    float climb = 0.4f;   // the highest step it walks up
    float maxSlope = 45;  // degrees
};

struct NavGeometry {
    std::vector<float> vertices;  // x, y, z each
    std::vector<int> triangles;   // three vertex indices each, wound to face outwards

    // A box by its corners in world space, corner i at (i & 1 ? +x : -x, i & 2 ? +y : -y, i & 4 ? +z : -z)
    // of its own axes.
    void addBox(const std::array<Vec3, 8>& corners);
    bool empty() const { return triangles.empty(); }
};

}  // namespace eng
