#include "app/Steps.h"
#include "platform/physics/Physics.h"
#include "platform/ui/PointerEvent.h"

namespace app {

namespace {

std::string q(const std::string& s) { return json(s).dump(); }

}  // namespace

void StepRunner::axes(const Step& s) {
    bool keyboard = s.body.contains("source") && s.body["source"] == "keyboard";
    for (const auto& [name, value] : s.body["axes"].items()) {
        if (keyboard)
            engine_.input().setKeyboardAxis(name, value.get<float>());
        else
            engine_.input().setStickAxis(name, value.get<float>());
    }
}

// Contacts that physics would not deliver (a hidden object, no enabled collider of that kind)
// deliver nothing, and that is what the scenario then checks; only names that fit nothing fail.
void StepRunner::contact(const Step& s) {
    std::string phase = s.body["contact"].get<std::string>();
    std::string what = "contact " + phase;
    const eng::TypeInfo* types[2] = {nullptr, nullptr};
    const char* keys[2] = {"colliderA", "colliderB"};
    for (int i = 0; i < 2; ++i) {
        if (!s.body.contains(keys[i])) continue;
        std::string t = s.body[keys[i]].get<std::string>();
        types[i] = eng::TypeRegistry::instance().find(t);
        if (!types[i]) return fail(s, what + ": no component type " + q(t));
    }
    eng::GameObject* a = object(s, what, s.body["a"].get<std::string>());
    eng::GameObject* b = a ? object(s, what, s.body["b"].get<std::string>()) : nullptr;
    if (!a || !b) return;
    auto p = phase == "enter"  ? eng::ContactPhase::Enter
             : phase == "stay" ? eng::ContactPhase::Stay
                               : eng::ContactPhase::Exit;
    engine_.service<eng::Physics>().deliverTrigger(*a, *b, p, types[0], types[1]);
}

void StepRunner::collide(const Step& s) {
    const ojson& c = s.body["collide"];
    eng::GameObject* a = object(s, "collide", c["a"].get<std::string>());
    eng::GameObject* b = a ? object(s, "collide", c["b"].get<std::string>()) : nullptr;
    if (!a || !b) return;
    eng::Vec3 v{};
    if (c.contains("relativeVelocity"))
        v = {c["relativeVelocity"][0].get<float>(), c["relativeVelocity"][1].get<float>(),
             c["relativeVelocity"][2].get<float>()};
    engine_.service<eng::Physics>().deliverCollision(*a, *b, v);
}

void StepRunner::overlap2d(const Step& s) {
    std::string phase = s.body["overlap2d"].get<std::string>();
    eng::GameObject* a = object(s, "overlap2d " + phase, s.body["a"].get<std::string>());
    eng::GameObject* b = a ? object(s, "overlap2d " + phase, s.body["b"].get<std::string>()) : nullptr;
    if (!a || !b) return;
    engine_.service<eng::Physics>().deliverOverlap2D(*a, *b, phase == "exit");
}

void StepRunner::drag(const Step& s) {
    std::string phase = s.body["drag"].get<std::string>();
    std::string path = s.body["on"].get<std::string>();
    std::string what = "drag " + phase + " on " + q(path);
    eng::GameObject* target = object(s, what, path);
    if (!target) return;
    eng::PointerEvent e;
    if (s.body.contains("delta")) e.delta = {s.body["delta"][0].get<float>(), s.body["delta"][1].get<float>()};
    eng::PointerPhase p = eng::PointerPhase::Drag;
    if (phase == "down" || phase == "begin") {
        // The pointer starts on the object and follows the deltas from there.
        eng::Vec3 at = target->node().position();
        pointer_ = {at.x, at.y};
        p = phase == "down" ? eng::PointerPhase::Down : eng::PointerPhase::BeginDrag;
    } else if (phase == "move") {
        pointer_ = pointer_ + e.delta;
    } else if (phase == "end") {
        p = eng::PointerPhase::EndDrag;
    } else {
        p = eng::PointerPhase::Drop;
        std::string item = s.body["item"].get<std::string>();
        e.dragged = object(s, what, item);
        if (!e.dragged) return;
    }
    e.position = pointer_;
    eng::deliverPointer(*target, p, e);
}

}  // namespace app
