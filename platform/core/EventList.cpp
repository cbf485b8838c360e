/*
 * Turns calls configured as data into real component calls: each one resolves its target object,
 * finds the operation that fits its argument, and is invoked inside the fault boundary. A failed
 * lookup is logged and gives false, so firing a list goes on to the next entry.
 */
#include "platform/core/EventList.h"

#include "platform/core/CallTarget.h"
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
    CallTarget t = findCall(*target, {call.type, call.operation}, call.arg, sceneResolver());
    switch (t.missing) {
        case CallMissing::Type:
        case CallMissing::Component:
            e.log().error(what + ": missing " + call.type + " on " + pathOf(target));
            return false;
        case CallMissing::Operation:
        case CallMissing::Overload:
            e.log().error(what + ": no overload takes " + describeJson(call.arg));
            return false;
        case CallMissing::ArgObject:
            // The object named by the argument was destroyed since the scene was read.
            reportFault(t.component, what, "no object at path " + describeJson(call.arg));
            return false;
        case CallMissing::Nothing:
            break;
    }
    return guarded(t.component, what, [&] { t.invoke(call.arg, sceneResolver()); });
}

void EventList::fire() const {
    // Copies: an entry may reconfigure this very list.
    auto configured = calls;
    for (const auto& call : configured) runSceneCall(call, "event list");
    // Copied after the configured calls have run, so a handler added by one of them still runs in
    // this firing, while one added by a handler waits for the next.
    auto handlers = handlers_;
    for (const auto& h : handlers) guarded(nullptr, "event handler", h);
}

}  // namespace eng
