/*
 * Builds the display name of a C++ value type at compile-time dispatch: typeText strips const and
 * references, then TypeTextOf picks the wording. Arrays recurse into their element, and types
 * without a wording of their own fall back to ValueTraits<V>::kind.
 */
#pragma once
// How a value's type reads in the reference (`puppy describe`): "int", "Button" (a component
// on the object named), "clip asset", "array of node", "enumeration: Dog, Ball, Boy".
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/ValueTraits.h"

namespace eng {

template <class V>
struct TypeTextOf {
    static std::string text() {
        // An enumeration lists its names from the EnumNames table, so the text follows the table's
        // order.
        if constexpr (std::is_enum_v<V>) {
            std::string out = "enumeration:";
            const char* sep = " ";
            for (const auto& name : EnumNames<V>::names) {
                out += sep;
                out += name;
                sep = ", ";
            }
            return out;
        } else {
            return ValueTraits<V>::kind;
        }
    }
};
template <class V>
struct TypeTextOf<std::vector<V>> {
    static std::string text() { return "array of " + TypeTextOf<V>::text(); }
};
// A component reference reads as the component's type name; Ref<Node> falls to its kind, so a
// vector of them gives "array of node".
template <class C>
struct TypeTextOf<Ref<C>> {
    static std::string text() {
        if constexpr (std::is_base_of_v<Component, C>)
            return std::string(C::typeName());
        else
            return ValueTraits<Ref<C>>::kind;
    }
};
template <class A>
struct TypeTextOf<std::shared_ptr<const A>> {
    static std::string text() { return std::string(A::kKind) + " asset"; }
};
// ValueTraits.h specializes Ref<GameObject>, not the raw pointer, so the primary template would
// have no kind to read here.
template <>
struct TypeTextOf<GameObject*> {
    static std::string text() { return "scene object"; }
};
template <>
struct TypeTextOf<Node*> {
    static std::string text() { return "node"; }
};

template <class V>
std::string typeText() {
    return TypeTextOf<std::decay_t<V>>::text();
}

}  // namespace eng
