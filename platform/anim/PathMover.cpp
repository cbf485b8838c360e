/*
 * Each tick adds speed times the scaled frame time to distance, and place() then walks the pieces
 * between points to turn it into a position and heading. The length is measured anew from points
 * each time, so points may change between ticks.
 */
#include "platform/anim/PathMover.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/ValueChecks.h"

namespace eng {

namespace {
bool allFinite(std::vector<Vec3> v) {
    return std::all_of(v.begin(), v.end(), [](Vec3 p) { return finite(p); });
}
}  // namespace

ENG_DESCRIBE(PathMover, t) {
    using P = PathMover;
    t.field("points", &P::points).check(allFinite, "points of finite [x, y, z]");
    t.field("speed", &P::speed).check(finite, "a finite speed");
    t.field("loop", &P::loop);
    t.field("faceAlong", &P::faceAlong);
    t.field("distance", &P::distance).check(finite, "a finite distance");
    t.property<float>("length", &P::length);
}

float PathMover::length() const {
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += Vec3::distance(points[i - 1], points[i]);
    return total;
}

// On its path from the first frame, not where the scene happened to put it.
void PathMover::onStart() { place(); }

void PathMover::onTick() {
    distance += speed * engine().time().deltaTime;
    place();
}

void PathMover::place() {
    if (points.empty()) return;
    const float total = length();
    if (total <= 0) {
        node().setLocalPosition(points.front());
        return;
    }
    // fmod keeps the sign, so a negative distance gets one length added: on a path of 10, 12
    // becomes 2 and -3 becomes 7.
    if (loop)
        distance = std::fmod(distance, total) + (distance < 0 ? total : 0);
    else
        distance = std::clamp(distance, 0.0f, total);
    float along = distance;
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec3 a = points[i - 1], b = points[i];
        const float piece = Vec3::distance(a, b);
        // Repeated points would divide by zero below.
        if (piece <= 0) continue;
        // With pieces of 4 and 6, a distance of 7 leaves 3 for the second, halfway along it.
        if (along > piece && i + 1 < points.size()) {
            along -= piece;
            continue;
        }
        node().setLocalPosition(Vec3::lerp(a, b, std::min(1.0f, along / piece)));
        const Vec3 way = b - a;
        // A vertical piece has no heading, so the rotation stays as it was.
        if (faceAlong && (std::fabs(way.x) + std::fabs(way.z)) > 1e-6f)
            node().setLocalRotation(Quat::euler(0, std::atan2(way.x, way.z) * kRad2Deg, 0));
        return;
    }
}

}  // namespace eng
