/*
 * Passes routines and delayed calls on to the engine's scheduler, reached through the owning
 * object, so `object_` must be set before they are used. The component keeps only handles; one
 * whose pendingName() is null is no longer pending.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/ObjectPath.h"

namespace eng {

Node& Component::node() const { return object_->node(); }
Engine& Component::engine() const { return object_->engine(); }
void Component::setEnabled(bool enabled) { object_->engine().setEnabled(*this, enabled); }

std::string Component::describe() const {
    return (type_ ? type_->name : std::string("Component")) + " on " + pathOf(object_);
}

RoutineHandle Component::startRoutine(Routine routine, std::string name) {
    return engine().scheduler().start(*this, std::move(routine), std::move(name));
}
void Component::stopRoutine(RoutineHandle routine) { engine().scheduler().stop(routine); }
void Component::stopRoutines(std::string_view name) {
    auto& s = engine().scheduler();
    // Walks a copy, so the loop stays valid even if stopping a routine changes `routines_`.
    for (auto h : std::vector<RoutineHandle>(routines_))
        if (s.running(h) && s.routineName(h) == name) s.stop(h);
}
void Component::stopAllRoutines() { engine().scheduler().stopAll(*this); }

void Component::invoke(std::string operation, double delay) {
    if (destroyed_) return;
    auto& s = engine().scheduler();
    // Dropping finished handles here keeps the list from growing when a component schedules calls
    // over and over.
    std::erase_if(pendingCalls_, [&](CallHandle h) { return !s.pendingName(h); });
    pendingCalls_.push_back(s.invoke(*this, std::move(operation), delay));
}

// Cancels every pending call of that name, not just the first, and clears out finished handles on
// the same pass.
void Component::cancelInvoke(std::string_view operation) {
    auto& s = engine().scheduler();
    std::erase_if(pendingCalls_, [&](CallHandle h) {
        const std::string* n = s.pendingName(h);
        if (n && *n == operation) {
            s.cancel(h);
            return true;
        }
        return !n;
    });
}

void Component::cancelAllInvokes() {
    auto& s = engine().scheduler();
    for (auto h : pendingCalls_) s.cancel(h);
    pendingCalls_.clear();
}

// Being const, this skips finished handles instead of removing them.
bool Component::isInvoking(std::string_view operation) const {
    auto& s = engine().scheduler();
    for (auto h : pendingCalls_)
        if (const std::string* n = s.pendingName(h); n && *n == operation) return true;
    return false;
}

}  // namespace eng
