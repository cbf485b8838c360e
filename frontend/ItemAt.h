#pragma once
// An entry of a screen's per-item array. An index the scene has no entry for is a scene fault:
// raised where the step needs it, and logged by the engine's boundary.
#include <string>

#include "platform/core/Fault.h"

template <class Array>
auto& itemAt(Array& array, int index, const char* arrayName) {
    if (index < 0 || size_t(index) >= array.size())
        throw eng::Fault(std::string(arrayName) + " has no entry " + std::to_string(index) + "; it has " +
                         std::to_string(array.size()));
    return array[size_t(index)];
}
