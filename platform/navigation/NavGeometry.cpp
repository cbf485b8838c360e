/*
 * Turns the eight corners of a box into twelve outward-wound triangles, appended so that many
 * boxes share one pair of lists.
 */
#include "platform/navigation/NavGeometry.h"

namespace eng {

void NavGeometry::addBox(const std::array<Vec3, 8>& corners) {
    // Three floats make a vertex: after one box, 24 floats give base 8, and the new indices run
    // from 8 to 15.
    const int base = int(vertices.size() / 3);
    Vec3 middle{};
    for (const Vec3& c : corners) {
        vertices.insert(vertices.end(), {c.x, c.y, c.z});
        middle += c / 8.0f;
    }
    // Each face as two triangles; a face whose winding points inwards (a mirrored box) is turned.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : kFaces) {
        const Vec3 a = corners[size_t(f[0])], b = corners[size_t(f[1])], c = corners[size_t(f[2])];
        // Corners 0 and 2 of a face lie diagonally opposite, so their midpoint is the face's
        // centre.
        const Vec3 outwards = (a + c) / 2.0f - middle;
        const bool flip = Vec3::dot(Vec3::cross(b - a, c - a), outwards) < 0;
        for (int k : {1, 2}) {
            const int i1 = f[k], i2 = f[k + 1];
            triangles.insert(triangles.end(), {base + f[0], base + (flip ? i2 : i1), base + (flip ? i1 : i2)});
        }
    }
}

}  // namespace eng
