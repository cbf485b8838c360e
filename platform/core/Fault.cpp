/*
 * Raises missing-reference faults and logs caught ones as "component: step: what", with "engine"
 * for a null component.
 */
#include "platform/core/Fault.h"

#include "platform/core/Engine.h"

namespace eng {

void throwMissing(std::string_view what) { throw Fault("missing " + std::string(what)); }

void reportFault(const Component* component, std::string_view step, std::string_view what) {
    Engine* e = Engine::currentOrNull();
    // With no current engine there is no log to write to.
    if (!e) return;
    std::string line = component ? component->describe() : std::string("engine");
    line += ": ";
    line += step;
    line += ": ";
    line += what;
    e->log().error(std::move(line));
}

}  // namespace eng
