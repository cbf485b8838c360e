/*
 * Builds rotation quaternions from angles, axes and directions, takes them apart again, and blends
 * between them. Angles enter and leave in degrees and are radians only around the trigonometric
 * calls. euler and eulerAngles rely on the same order of axes, so a change to one needs the same
 * change in the other. rotateTowards measures the gap with angle and lets slerp do the turn.
 */
#include "platform/core/Math.h"

#include <algorithm>

namespace eng {

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    // A quaternion holds the half angle: 90 degrees about y gives about (0, 0.707, 0, 0.707).
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(float x, float y, float z) {
    return (angleAxis(y, Vec3::up()) * angleAxis(x, Vec3::right()) * angleAxis(z, Vec3::forward())).normalized();
}

static float wrapDegrees(double a) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    // Values a hair below 360 are rounding noise of 0.
    if (a >= 360.0 - 1e-4) a = 0;
    return static_cast<float>(a);
}

Vec3 Quat::eulerAngles() const {
    Quat q = normalized();
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Matrix entries of Ry * Rx * Rz that isolate each angle.
    double m12 = 2 * (qy * qz - qw * qx);
    // Rounding can push the sine just past 1, where asin would give NaN.
    double sx = std::clamp(-m12, -1.0, 1.0);
    double ax = std::asin(sx);
    double ay, az;
    // With x near 90 or -90 degrees, y and z turn about the same line and cannot be told apart.
    // The other branch gives the whole turn to y: x 90, y 30, z 10 comes back as x 90, y 20, z 0.
    if (std::abs(sx) < 0.9999999) {
        double m02 = 2 * (qx * qz + qw * qy);
        double m22 = 1 - 2 * (qx * qx + qy * qy);
        double m10 = 2 * (qx * qy + qw * qz);
        double m11 = 1 - 2 * (qx * qx + qz * qz);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        double m20 = 2 * (qx * qz - qw * qy);
        double m00 = 1 - 2 * (qy * qy + qz * qz);
        ay = std::atan2(-m20, m00);
        az = 0;
    }
    constexpr double r2d = 180.0 / 3.14159265358979323846;
    return {wrapDegrees(ax * r2d), wrapDegrees(ay * r2d), wrapDegrees(az * r2d)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.lengthSquared() < 1e-12f) return identity();
    // Level, with the world's up: a turn about y alone, by its half angle's sine and cosine
    // (walkers turn this way every frame), the same quaternion as the matrix below gives: the
    // larger of the two first, the other from it, so that neither loses its precision.
    if (f.y == 0 && up == Vec3::up()) {
        // Facing (1, 0, 0) gives c = 0.707 and y = 0.707, a 90 degree turn. Facing (0, 0, -1)
        // would make c zero, so the sine is taken first there.
        if (f.z > -0.5f) {
            float c = std::sqrt((1 + f.z) / 2);
            return {0, f.x / (2 * c), 0, c};
        }
        float s = std::sqrt((1 - f.z) / 2);
        return {0, s, 0, f.x / (2 * s)};
    }
    Vec3 r = Vec3::cross(up, f).normalized();
    // A forward along up leaves no sideways direction, so world forward stands in for up.
    if (r.lengthSquared() < 1e-12f) r = Vec3::cross(Vec3::forward(), f).normalized();
    Vec3 u = Vec3::cross(f, r);
    // Columns r, u, f form the rotation matrix.
    double m00 = r.x, m01 = u.x, m02 = f.x;
    double m10 = r.y, m11 = u.y, m12 = f.y;
    double m20 = r.z, m21 = u.z, m22 = f.z;
    double tr = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times a component that is not small, which keeps s at about 2 or
    // more.
    if (tr > 0) {
        double s = std::sqrt(tr + 1.0) * 2;
        q = {float((m21 - m12) / s), float((m02 - m20) / s), float((m10 - m01) / s), float(0.25 * s)};
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
        q = {float(0.25 * s), float((m01 + m10) / s), float((m02 + m20) / s), float((m21 - m12) / s)};
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
        q = {float((m01 + m10) / s), float(0.25 * s), float((m12 + m21) / s), float((m02 - m20) / s)};
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
        q = {float((m02 + m20) / s), float((m12 + m21) / s), float(0.25 * s), float((m10 - m01) / s)};
    }
    return q.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    float d = dot(a, b);
    // q and -q are the same rotation; flipping b takes the shorter way.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations make sin(theta) close to zero, so a straight blend replaces the
    // division.
    if (d > 0.9995f) {
        return Quat{lerpf(a.x, b.x, t), lerpf(a.y, b.y, t), lerpf(a.z, b.z, t), lerpf(a.w, b.w, t)}.normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

float Quat::angle(Quat a, Quat b) {
    // The absolute value treats q and -q alike, and the cap keeps rounding from giving acos more
    // than 1.
    float d = std::min(std::abs(dot(a.normalized(), b.normalized())), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quat Quat::rotateTowards(Quat from, Quat to, float maxDegrees) {
    float total = angle(from, to);
    if (total < 1e-5f) return to;
    // With 90 degrees to go and a limit of 30 the fraction is 1/3; a limit beyond the gap lands on
    // the target.
    return slerp(from, to, std::min(1.0f, maxDegrees / total));
}

}  // namespace eng
