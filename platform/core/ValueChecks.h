#pragma once
// Checks for field values that would break the simulation later (a negative size, a NaN mass),
// for a table line's check() (MemberBuilder.h): a scene carrying one is refused with its file
// and path instead.
#include <cmath>

#include "platform/core/Math.h"

namespace eng {

inline bool finite(float v) { return std::isfinite(v); }
inline bool finite(Vec2 v) { return finite(v.x) && finite(v.y); }
inline bool finite(Vec3 v) { return finite(v.x) && finite(v.y) && finite(v.z); }
inline bool positive(float v) { return finite(v) && v > 0; }
inline bool positive(Vec2 v) { return positive(v.x) && positive(v.y); }
inline bool positive(Vec3 v) { return positive(v.x) && positive(v.y) && positive(v.z); }
inline bool notNegative(float v) { return finite(v) && v >= 0; }

}  // namespace eng
