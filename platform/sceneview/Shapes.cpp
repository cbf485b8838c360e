/*
 * Builds the unit meshes in code as flat triangle lists without indices, so a corner shared by
 * several triangles is written once for each. meshTriangles picks a builder, and the builders send
 * their vertices through add, the cube and plane by way of quad. Nothing is cached: a call makes a
 * new list for the caller.
 */
#include "platform/sceneview/Shapes.h"

#include <cmath>

#include "platform/core/Math.h"

namespace eng {

namespace {

void add(std::vector<MeshVertex>& out, Vec3 p, Vec3 n) { out.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}}); }

// The corners must run around the edge in order: the square is split along a-c, and a crossed
// order would make the two triangles overlap.
void quad(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    for (Vec3 p : {a, b, c, a, c, d}) add(out, p, n);
}

std::vector<MeshVertex> cube(int cells) {
    std::vector<MeshVertex> out;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            auto at = [&](float u, float v) {
                float c[3];
                c[axis] = 0.5f * side;
                // The other two axes follow in cyclic order: for axis 1, u runs along z and v
                // along x.
                c[(axis + 1) % 3] = u;
                c[(axis + 2) % 3] = v;
                return Vec3{c[0], c[1], c[2]};
            };
            float n[3] = {0, 0, 0};
            n[axis] = side;
            for (int i = 0; i < cells; ++i)
                for (int j = 0; j < cells; ++j) {
                    const float k = float(cells);
                    // With 3 cells the first runs from -1/2 to -1/6. Neighbours get their common
                    // edge from the same expression, so no crack opens between them.
                    float u0 = float(i) / k - 0.5f, u1 = float(i + 1) / k - 0.5f;
                    float v0 = float(j) / k - 0.5f, v1 = float(j + 1) / k - 0.5f;
                    quad(out, at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1), {n[0], n[1], n[2]});
                }
        }
    return out;
}

std::vector<MeshVertex> sphere() {
    constexpr int kRings = 10, kSegments = 16;
    std::vector<MeshVertex> out;
    auto point = [](int ring, int seg) {
        float theta = kPi * float(ring) / kRings, phi = 2 * kPi * float(seg) / kSegments;
        return Vec3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    };
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            Vec3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
            // A point on the unit sphere is its own normal, and half of it is the position. At a
            // pole two corners meet, so one triangle of the square has no area.
            for (Vec3 p : {a, b, c, a, c, d}) add(out, p * 0.5f, p);
        }
    return out;
}

std::vector<MeshVertex> cylinder() {
    constexpr int kSegments = 16;
    std::vector<MeshVertex> out;
    for (int s = 0; s < kSegments; ++s) {
        float a0 = 2 * kPi * float(s) / kSegments, a1 = 2 * kPi * float(s + 1) / kSegments;
        Vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        Vec3 p0 = n0 * 0.5f, p1 = n1 * 0.5f;
        Vec3 up{0, 0.5f, 0};
        add(out, p0 - up, n0), add(out, p1 - up, n1), add(out, p1 + up, n1);
        add(out, p0 - up, n0), add(out, p1 + up, n1), add(out, p0 + up, n0);
        // The caps repeat the rim points with a vertical normal; sharing the wall's vertices would
        // shade the edge as if it were round.
        for (float side : {-1.0f, 1.0f}) {
            Vec3 c = up * side;
            add(out, c, {0, side, 0}), add(out, p0 + c, {0, side, 0}), add(out, p1 + c, {0, side, 0});
        }
    }
    return out;
}

std::vector<MeshVertex> plane() {
    std::vector<MeshVertex> out;
    quad(out, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
    return out;
}

}  // namespace

std::vector<MeshVertex> plainCubeTriangles() { return cube(1); }

std::vector<MeshVertex> meshTriangles(Mesh mesh) {
    switch (mesh) {
        case Mesh::Cube:
            return cube(kPointLitCubeCells);
        case Mesh::Sphere:
            return sphere();
        case Mesh::Cylinder:
            return cylinder();
        case Mesh::Plane:
            return plane();
    }
    return {};
}

}  // namespace eng
