#pragma once
// Ids of what the engine hands out: a slot index and the generation the slot had then. Each
// kind has a type of its own, so an object's id can never be taken for a component's.
#include <cstdint>

namespace eng {

template <class Kind>
struct Id {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names anything
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(Id, Id) = default;
};

class GameObject;
class Component;
struct RoutineKind;
struct CallKind;

using ObjectId = Id<GameObject>;
using ComponentId = Id<Component>;
// Names one started routine; stale once it has ended.
using RoutineHandle = Id<RoutineKind>;
// Names one pending delayed call; stale once it has run or been cancelled.
using CallHandle = Id<CallKind>;

}  // namespace eng
