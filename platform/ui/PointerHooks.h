/*
 * Finds at compile time which pointer steps a component type defines and stores plain function
 * pointers to them in its type record. bindModuleHooks fills one table per type, and pointerHooks
 * reads it back, so an event can be sent to a component through its TypeInfo alone.
 */
#pragma once
// The pointer steps a component may define, bound when its type is registered where this
// header is seen (PointerEvent.h includes it): onPointerDown, onBeginDrag, onDrag, onEndDrag,
// onDrop, each taking (const PointerEvent&).
#include "platform/core/TypeInfo.h"

namespace eng {

struct PointerEvent;

// A null entry means the type does not define that step; callers must check before calling.
struct PointerHooks {
    using Handler = void (*)(Component&, const PointerEvent&);
    Handler onPointerDown = nullptr, onBeginDrag = nullptr, onDrag = nullptr, onEndDrag = nullptr, onDrop = nullptr;
};

// The T* parameter only carries the type for deduction and is not read.
template <class T>
void bindModuleHooks(HookSlotTag<HookSlot::Pointer>, T*, TypeInfo& info) {
    constexpr bool any = requires(T & x, const PointerEvent& e) { x.onPointerDown(e); }
    || requires(T & x, const PointerEvent& e) { x.onBeginDrag(e); }
    || requires(T & x, const PointerEvent& e) { x.onDrag(e); }
    || requires(T & x, const PointerEvent& e) { x.onEndDrag(e); }
    || requires(T & x, const PointerEvent& e) { x.onDrop(e); };
    if constexpr (any) {
        // Static, one per T, because the type record keeps its address and would otherwise point
        // at a dead local.
        static const PointerHooks hooks = [] {
            PointerHooks h;
            // The casts are unchecked: a handler may only be called with a component of the type
            // its table was bound to.
            if constexpr (requires(T & x, const PointerEvent& e) { x.onPointerDown(e); })
                h.onPointerDown = [](Component& c, const PointerEvent& e) { static_cast<T&>(c).onPointerDown(e); };
            if constexpr (requires(T & x, const PointerEvent& e) { x.onBeginDrag(e); })
                h.onBeginDrag = [](Component& c, const PointerEvent& e) { static_cast<T&>(c).onBeginDrag(e); };
            if constexpr (requires(T & x, const PointerEvent& e) { x.onDrag(e); })
                h.onDrag = [](Component& c, const PointerEvent& e) { static_cast<T&>(c).onDrag(e); };
            if constexpr (requires(T & x, const PointerEvent& e) { x.onEndDrag(e); })
                h.onEndDrag = [](Component& c, const PointerEvent& e) { static_cast<T&>(c).onEndDrag(e); };
            if constexpr (requires(T & x, const PointerEvent& e) { x.onDrop(e); })
                h.onDrop = [](Component& c, const PointerEvent& e) { static_cast<T&>(c).onDrop(e); };
            return h;
        }();
        info.moduleHooks[size_t(HookSlot::Pointer)] = &hooks;
    }
}

inline const PointerHooks* pointerHooks(const TypeInfo& type) { return type.hooks<PointerHooks>(HookSlot::Pointer); }

}  // namespace eng
