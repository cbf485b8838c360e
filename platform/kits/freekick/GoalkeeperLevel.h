#pragma once
// One row of the goalkeeper level table: how soon the keeper reacts to a kick, how far from his
// stance he can reach, and how fast he flies there. Scene files write it as
// {"level": 9, "reactionTime": 0.32, "reach": 2.7, "diveSpeed": 7}.
#include "platform/core/ValueTraits.h"

struct GoalkeeperLevel {
    int level = 1;
    float reactionTime = 0.6f;  // scaled seconds from the kick to the dive
    float reach = 1.5f;         // metres sideways from the stance, and as much upwards
    float diveSpeed = 3;        // metres per second in the dive
};

template <>
struct eng::ValueTraits<GoalkeeperLevel> {
    static constexpr const char* kind = "goalkeeper level";
    static json toJson(const GoalkeeperLevel& v);
    static void fromJson(GoalkeeperLevel& v, const json& j, const Resolver& r);
};
