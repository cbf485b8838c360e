/*
 * Plays a scenario's input steps on the live engine. Axis and key steps write straight to the
 * engine's input, while the others find their objects by path first and hand them to physics or to
 * pointer delivery. A path that finds nothing has already failed the step inside object(), so the
 * handlers just return. Drag steps share pointer_, so Drag, EndDrag and Drop need an earlier Down
 * or BeginDrag to place it.
 */
#include "app/Steps.h"
#include "app/ValueText.h"
#include "platform/physics/Physics.h"
#include "platform/ui/PointerEvent.h"

namespace app {

void StepRunner::operator()(const step::Axes& s) {
    for (const auto& [name, value] : s.values) {
        if (s.keyboard)
            engine_.input().setKeyboardAxis(name, value);
        else
            engine_.input().setStickAxis(name, value);
    }
}

void StepRunner::operator()(const step::Key& s) {
    if (s.down)
        engine_.input().press(s.key);
    else
        engine_.input().release(s.key);
}

// Contacts that physics would not deliver (a hidden object, no enabled collider of that kind)
// deliver nothing, and that is what the scenario then checks; only names that fit nothing fail.
void StepRunner::operator()(const step::Contact& s) {
    std::string what = "contact " + s.phaseName;
    // A side with no collider named keeps a null type, which is passed on as it is.
    const eng::TypeInfo* types[2] = {nullptr, nullptr};
    const std::optional<std::string>* named[2] = {&s.colliderA, &s.colliderB};
    for (int i = 0; i < 2; ++i) {
        if (!*named[i]) continue;
        types[i] = eng::TypeRegistry::instance().find(**named[i]);
        if (!types[i]) return fail(what + ": no component type " + inQuotes(**named[i]));
    }
    // The second path is looked up only once the first is found, so two bad paths make one
    // failure.
    eng::GameObject* a = object(what, s.a);
    eng::GameObject* b = a ? object(what, s.b) : nullptr;
    if (!a || !b) return;
    engine_.service<eng::Physics>().deliverTrigger(*a, *b, s.phase, types[0], types[1]);
}

void StepRunner::operator()(const step::Collide& s) {
    eng::GameObject* a = object("collide", s.a);
    eng::GameObject* b = a ? object("collide", s.b) : nullptr;
    if (!a || !b) return;
    engine_.service<eng::Physics>().deliverCollision(*a, *b, s.relativeVelocity);
}

void StepRunner::operator()(const step::Overlap2D& s) {
    eng::GameObject* a = object("overlap2d " + s.phaseName, s.a);
    eng::GameObject* b = a ? object("overlap2d " + s.phaseName, s.b) : nullptr;
    if (!a || !b) return;
    engine_.service<eng::Physics>().deliverOverlap2D(*a, *b, s.exit);
}

void StepRunner::operator()(const step::Drag& s) {
    std::string what = "drag " + s.phaseName + " on " + inQuotes(s.on);
    eng::GameObject* target = object(what, s.on);
    if (!target) return;
    eng::PointerEvent e;
    e.delta = s.delta;
    switch (s.phase) {
        case eng::PointerPhase::Down:
        case eng::PointerPhase::BeginDrag: {
            // The pointer starts on the object and follows the deltas from there.
            eng::Vec3 at = target->node().position();
            // With the object at (100, 50), this phase reports (100, 50) whatever its delta; a
            // Drag by (10, 0) then reports (110, 50).
            pointer_ = {at.x, at.y};
            break;
        }
        case eng::PointerPhase::Drag:
            pointer_ = pointer_ + e.delta;
            break;
        case eng::PointerPhase::EndDrag:
            break;
        // Here the target is what receives the drop, and the item is the object being dragged.
        case eng::PointerPhase::Drop:
            e.dragged = object(what, s.item);
            if (!e.dragged) return;
            break;
    }
    e.position = pointer_;
    eng::deliverPointer(*target, s.phase, e);
}

}  // namespace app
