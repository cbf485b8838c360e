#pragma once
// Pointer and drag events of the UI, delivered to the drag handlers of one object.
#include "platform/core/Math.h"
#include "platform/ui/PointerHooks.h"

namespace eng {

class GameObject;

struct PointerEvent {
    Vec2 position;
    // Pointer movement since the previous drag event, in screen pixels.
    Vec2 delta;
    // On a drop: the item being dragged onto the target.
    GameObject* dragged = nullptr;
};

enum class PointerPhase { Down, BeginDrag, Drag, EndDrag, Drop };

// Calls the handler of `phase` on every component of `target` that defines it, while that
// component is enabled and its object active in hierarchy, each through the fault boundary.
// False when no component took the event.
bool deliverPointer(GameObject& target, PointerPhase phase, const PointerEvent& event);

}  // namespace eng
