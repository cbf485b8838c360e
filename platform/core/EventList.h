#pragma once
// An ordered list of calls configured in the scene, then run-time handlers added by code.
#include <functional>
#include <vector>

#include "platform/core/Assets.h"

namespace eng {

class EventList {
public:
    std::vector<SceneCall> calls;

    // Configured calls first, then run-time handlers. A failing entry is logged; the rest still run.
    void fire() const;
    void addHandler(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    // Removes the run-time handlers only; configured calls stay.
    void clearHandlers() { handlers_.clear(); }
    size_t handlerCount() const { return handlers_.size(); }
    bool empty() const { return calls.empty() && handlers_.empty(); }

private:
    std::vector<std::function<void()>> handlers_;
};

// Runs one configured call through the operation tables; false (and logged) when it could not run.
bool runSceneCall(const SceneCall& call, std::string_view context);

}  // namespace eng
