#pragma once
// The fault boundary: a missing reference or component stops the step that needs it,
// the engine logs it, and the frame goes on.
#include <stdexcept>
#include <string>

#include "platform/store/StoreError.h"

namespace eng {

class Component;

// Thrown by code that finds a reference or component missing; caught at the boundary.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void throwMissing(std::string_view what);

// Runs one engine-to-component call; `step` names it in the log line.
void reportFault(const Component* component, std::string_view step, std::string_view what);

template <class F>
bool guarded(const Component* component, std::string_view step, F&& call) {
    try {
        call();
        return true;
    } catch (const Fault& f) {
        reportFault(component, step, f.what());
    } catch (const StoreError& e) {
        if (!e.repeated) reportFault(component, step, e.what());
    } catch (const std::exception& e) {
        reportFault(component, step, e.what());
    }
    return false;
}

}  // namespace eng
