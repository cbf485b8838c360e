/*
 * Finds at compile time which contact methods a component type has and stores them on its type
 * info as a table of plain function pointers. Component itself thus needs no virtual method for
 * them. A type with none of the methods gets no table; one with some has null in the other
 * entries, so an entry must be tested before it is called.
 */
#pragma once
// The contact steps a component may define, bound when its type is registered where this
// header is seen (every collider and collision header includes it):
// onTriggerEnter/Stay/Exit(Collider&), onCollisionEnter(const Collision&),
// onOverlap2D/onOverlap2DExit(Collider2D&).
#include "platform/core/TypeInfo.h"

namespace eng {

// Declared only, since the collider headers include this one and references need no complete type.
class Collider;
class Collider2D;
struct Collision;

struct ContactHooks {
    void (*onTriggerEnter)(Component&, Collider&) = nullptr;
    void (*onTriggerStay)(Component&, Collider&) = nullptr;
    void (*onTriggerExit)(Component&, Collider&) = nullptr;
    void (*onCollisionEnter)(Component&, const Collision&) = nullptr;
    void (*onOverlap2D)(Component&, Collider2D&) = nullptr;
    void (*onOverlap2DExit)(Component&, Collider2D&) = nullptr;
};

// The tag picks the overload for this slot, and the unnamed pointer merely carries T.
template <class T>
void bindModuleHooks(HookSlotTag<HookSlot::Contacts>, T*, TypeInfo& info) {
    // A method that is inaccessible from here counts as missing, as does one that cannot take
    // these arguments: neither gives a compile error.
    constexpr bool trigger = requires(T & x, Collider & o) { x.onTriggerEnter(o); }
    || requires(T & x, Collider & o) { x.onTriggerStay(o); }
    || requires(T & x, Collider & o) { x.onTriggerExit(o); };
    constexpr bool collision = requires(T & x, const Collision& o) { x.onCollisionEnter(o); };
    constexpr bool overlap = requires(T & x, Collider2D & o) { x.onOverlap2D(o); }
    || requires(T & x, Collider2D & o) { x.onOverlap2DExit(o); };
    if constexpr (trigger || collision || overlap) {
        // One table exists per T and lasts until the program ends, so the pointer kept in the type
        // info stays valid.
        static const ContactHooks hooks = [] {
            ContactHooks h;
            // The cast is unchecked: the entry may be called only with a component that really is
            // a T.
            if constexpr (requires(T & x, Collider & o) { x.onTriggerEnter(o); })
                h.onTriggerEnter = [](Component& c, Collider& o) { static_cast<T&>(c).onTriggerEnter(o); };
            if constexpr (requires(T & x, Collider & o) { x.onTriggerStay(o); })
                h.onTriggerStay = [](Component& c, Collider& o) { static_cast<T&>(c).onTriggerStay(o); };
            if constexpr (requires(T & x, Collider & o) { x.onTriggerExit(o); })
                h.onTriggerExit = [](Component& c, Collider& o) { static_cast<T&>(c).onTriggerExit(o); };
            if constexpr (requires(T & x, const Collision& o) { x.onCollisionEnter(o); })
                h.onCollisionEnter = [](Component& c, const Collision& o) { static_cast<T&>(c).onCollisionEnter(o); };
            if constexpr (requires(T & x, Collider2D & o) { x.onOverlap2D(o); })
                h.onOverlap2D = [](Component& c, Collider2D& o) { static_cast<T&>(c).onOverlap2D(o); };
            if constexpr (requires(T & x, Collider2D & o) { x.onOverlap2DExit(o); })
                h.onOverlap2DExit = [](Component& c, Collider2D& o) { static_cast<T&>(c).onOverlap2DExit(o); };
            return h;
        }();
        info.moduleHooks[size_t(HookSlot::Contacts)] = &hooks;
    }
}

inline const ContactHooks* contactHooks(const TypeInfo& type) { return type.hooks<ContactHooks>(HookSlot::Contacts); }

}  // namespace eng
