#include "platform/core/EventList.h"

#include "platform/core/Engine.h"
#include "platform/core/ValueTraits.h"

namespace eng {

bool runSceneCall(const SceneCall& call, std::string_view context) {
    Engine& e = Engine::current();
    std::string what = std::string(context) + ": " + call.type + "." + call.operation;
    GameObject* target = call.target.get();
    if (!target) {
        e.log().error(what + ": missing target object");
        return false;
    }
    if (call.type == "GameObject") {
        target->setActive(call.arg.is_boolean() && call.arg.get<bool>());
        return true;
    }
    const TypeInfo* type = TypeRegistry::instance().find(call.type);
    Component* c = type ? target->getComponent(*type) : nullptr;
    if (!c) {
        e.log().error(what + ": missing " + call.type + " on " + pathOf(target));
        return false;
    }
    const OpInfo* op = type->findOp(call.operation, call.arg);
    if (!op) {
        e.log().error(what + ": no overload takes " + describeJson(call.arg));
        return false;
    }
    return guarded(c, what, [&] { op->call(*c, call.arg, sceneResolver()); });
}

void EventList::fire() const {
    // Copies: an entry may reconfigure this very list.
    auto configured = calls;
    for (const auto& call : configured) runSceneCall(call, "event list");
    auto handlers = handlers_;
    for (const auto& h : handlers) guarded(nullptr, "event handler", h);
}

}  // namespace eng
