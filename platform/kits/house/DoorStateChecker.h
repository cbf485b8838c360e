#pragma once
// One lockable door of the house: which door, whether it is locked, and the key that opens it.
// Scene files write it as {"doorType": "Main", "doorState": true, "doorKey": "Keys/MainKey"}.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/ValueTraits.h"
#include "platform/kits/house/Doors.h"

struct DoorStateChecker {
    Doors doorType = Doors::Main;
    bool doorState = false;  // true while locked
    eng::Ref<eng::GameObject> doorKey;

    DoorStateChecker() = default;
    DoorStateChecker(Doors newDoor, bool newState, eng::GameObject* newKey)
        : doorType(newDoor), doorState(newState), doorKey(newKey) {}
};

template <>
struct eng::ValueTraits<DoorStateChecker> {
    static constexpr const char* kind = "door record";
    static json toJson(const DoorStateChecker& v);
    static void fromJson(DoorStateChecker& v, const json& j, const Resolver& r);
    static void remap(DoorStateChecker& v, const RefMap& m);
};
