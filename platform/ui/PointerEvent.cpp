/*
 * Passes one pointer step to the components of an object. deliverPointer first tells the watchers,
 * then looks up each component's handler in the table bound to its type and runs it through
 * guarded, under the name stepName gives the step. The result tells the caller whether a component
 * was there to take it.
 */
#include "platform/ui/PointerEvent.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/UiWatch.h"

namespace eng {

namespace {
using Handler = PointerHooks::Handler;

Handler handlerFor(const TypeInfo& type, PointerPhase phase) {
    const PointerHooks* t = pointerHooks(type);
    // A type that defines no pointer step has no table.
    if (!t) return nullptr;
    switch (phase) {
        case PointerPhase::Down:
            return t->onPointerDown;
        case PointerPhase::BeginDrag:
            return t->onBeginDrag;
        case PointerPhase::Drag:
            return t->onDrag;
        case PointerPhase::EndDrag:
            return t->onEndDrag;
        case PointerPhase::Drop:
            return t->onDrop;
    }
    return nullptr;
}

const char* stepName(PointerPhase phase) {
    switch (phase) {
        case PointerPhase::Down:
            return "pointer down";
        case PointerPhase::BeginDrag:
            return "begin drag";
        case PointerPhase::Drag:
            return "drag";
        case PointerPhase::EndDrag:
            return "end drag";
        case PointerPhase::Drop:
            return "drop";
    }
    return "pointer event";
}
}  // namespace

bool deliverPointer(GameObject& target, PointerPhase phase, const PointerEvent& event) {
    // Watchers hear of the event even when no component goes on to take it.
    target.engine().service<UiWatch>().pointer(target, phase, event);
    bool taken = false;
    // Indexes, and the checks made per component: a handler may add components, disable
    // its neighbours or hide the object.
    const auto& components = target.components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        Handler handler = handlerFor(c.type(), phase);
        if (!handler || c.destroyed() || !c.isActiveAndEnabled()) continue;
        // Set before the call, so a handler that faults still counts as having taken the event.
        taken = true;
        guarded(&c, stepName(phase), [&] { handler(c, event); });
    }
    return taken;
}

}  // namespace eng
