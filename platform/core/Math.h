/*
 * Gives the engine its arithmetic for positions, colours and rotations as plain values that are
 * copied freely. Rotating a vector and inverting by conjugate hold only for unit quaternions, so
 * code that builds or combines rotations calls normalized to keep the length at 1. Short
 * operations are inline here, while the longer quaternion ones are defined in Math.cpp.
 * Comparisons are exact, without a tolerance.
 */
#pragma once
// Small value types of the engine: y is up, z is forward, x is right; angles in degrees.
#include <cmath>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    // Does not test s: zero gives infinities or NaN, so callers check first, as normalized does.
    friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    Vec3& operator-=(Vec3 b) { return *this = *this - b; }
    friend bool operator==(Vec3, Vec3) = default;

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    float lengthSquared() const { return x * x + y * y + z * z; }
    Vec3 normalized() const {
        float l = length();
        // A vector too short to have a direction becomes zero, which callers such as lookRotation
        // test for.
        return l > 1e-6f ? *this / l : Vec3{};
    }
    static float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order sets the sign: up cross forward is right, forward cross up is its negative.
    static Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    // t is not clamped: from 0 to 10, a t of 1.5 gives 15.
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};

// For a turn by an angle about a unit axis, x, y, z hold the axis times the sine of half the angle
// and w the cosine. The default is no turn.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    static constexpr Quat identity() { return {0, 0, 0, 1}; }

    // The right-hand turn is applied first, so a parent's rotation goes on the left of the local
    // one.
    friend Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Gives q * v * conjugate(q) with two cross products. For 90 degrees about y and v = (0, 0,
    // 1), t is (1.414, 0, 0), t * w adds (1, 0, 0) and the last cross adds (0, 0, -1), leaving (1,
    // 0, 0).
    friend Vec3 operator*(Quat q, Vec3 v) {
        Vec3 u{q.x, q.y, q.z};
        Vec3 t = Vec3::cross(u, v) * 2.0f;
        return v + t * q.w + Vec3::cross(u, t);
    }
    // Compares components, so q and -q differ here although they turn alike; angle gives 0 for
    // them.
    friend bool operator==(Quat, Quat) = default;

    Quat conjugate() const { return {-x, -y, -z, w}; }
    Quat normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        // A length near zero names no rotation and becomes the identity.
        return l > 1e-9f ? Quat{x / l, y / l, z / l, w / l} : identity();
    }
    static float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    static Quat angleAxis(float degrees, Vec3 axis);
    // Rotation = Ry * Rx * Rz: z applied first, then x, then y.
    static Quat euler(float x, float y, float z);
    static Quat euler(Vec3 e) { return euler(e.x, e.y, e.z); }
    // Each angle in [0, 360).
    Vec3 eulerAngles() const;
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    static Quat slerp(Quat a, Quat b, float t);
    // Turn `from` towards `to` by at most `maxDegrees`.
    static Quat rotateTowards(Quat from, Quat to, float maxDegrees);
    static float angle(Quat a, Quat b);
};

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Expects lo <= hi; NaN passes through unchanged.
inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float lerpf(float a, float b, float t) { return a + (b - a) * t; }
// From a towards b by the fraction t, the shorter way round the circle (degrees).
inline float lerpAngle(float a, float b, float t) {
    // From 350 to 10 the difference is -340, which becomes 20, so t = 0.5 gives 360. The result is
    // not wrapped back into one circle.
    float delta = std::fmod(b - a, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return a + delta * t;
}

}  // namespace eng
