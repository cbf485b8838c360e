#pragma once
// Field setters that refuse nonsense values (a negative size, a NaN mass), so that a scene
// carrying one is refused with its file and path instead of breaking the simulation later.
#include <cmath>
#include <string>

#include "platform/core/TypeInfo.h"

namespace eng {

inline bool finite(float v) { return std::isfinite(v); }
inline bool finite(Vec2 v) { return finite(v.x) && finite(v.y); }
inline bool finite(Vec3 v) { return finite(v.x) && finite(v.y) && finite(v.z); }
inline bool positive(float v) { return finite(v) && v > 0; }
inline bool positive(Vec2 v) { return positive(v.x) && positive(v.y); }
inline bool positive(Vec3 v) { return positive(v.x) && positive(v.y) && positive(v.z); }
inline bool notNegative(float v) { return finite(v) && v >= 0; }

// Publishes `member` as field `name`; a value that fails `ok` leaves the member as it was and
// throws ValueError("expected <expected>, got ...").
template <class T, class V, class Ok>
void checkedField(TypeBuilder<T>& t, std::string name, V T::*member, Ok ok, const char* expected) {
    t.field(std::move(name), member);
    FieldInfo& f = t.info().fields.back();
    f.set = [inner = f.set, member, ok, expected](Component& c, const json& j, const Resolver& r) {
        V& slot = static_cast<T&>(c).*member;
        V before = slot;
        inner(c, j, r);
        if (!ok(slot)) {
            slot = before;
            throw ValueError(std::string("expected ") + expected + ", got " + describeJson(j));
        }
    };
}

}  // namespace eng
