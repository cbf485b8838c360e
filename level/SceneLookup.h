#pragma once
// Lookups of scene data that the controller cannot do without. A stored index the scene has no
// entry for, or an object lacking the component a step drives, is a scene fault: it is raised
// where the step needs it, and the engine's boundary logs it.
#include <string>
#include <vector>

#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"

// `storedKey` names the preference the index was read from, for the log line.
template <class Array>
auto& arrayEntry(Array& array, int index, const char* arrayName, const char* storedKey = nullptr) {
    if (index < 0 || size_t(index) >= array.size())
        throw eng::Fault(std::string(arrayName) + " has no entry " + std::to_string(index) +
                         (storedKey ? std::string(" (stored under \"") + storedKey + "\")" : std::string()) +
                         "; it has " + std::to_string(array.size()));
    return array[size_t(index)];
}

template <class T>
T& requireInstance(T* instance, const char* name) {
    if (!instance) throw eng::Fault(std::string("missing ") + name);
    return *instance;
}
