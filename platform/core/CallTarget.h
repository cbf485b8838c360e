#pragma once
// The one way a "Type.Operation" call is looked up in the operation tables, for event lists,
// timeline calls and scenario steps alike: the type, the component of that type on the object
// (none for an operation of the object itself, such as GameObject.SetActive), and the overload
// that takes the argument. What is missing is said by kind; each caller words its own message.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/TypeInfo.h"

namespace eng {

// What a call names that the tables or the object lack, in the order it is checked.
enum class CallMissing { Nothing, Type, Component, Operation, Overload, ArgObject };

struct CallTarget {
    const TypeInfo* type = nullptr;
    const OpInfo* op = nullptr;
    GameObject* object = nullptr;
    Component* component = nullptr;  // null for an operation of the object itself
    CallMissing missing = CallMissing::Nothing;

    explicit operator bool() const { return missing == CallMissing::Nothing; }
    // Runs the operation; throws what the argument conversion or the operation throws.
    void invoke(const json& arg, const Resolver& r) const;
};

// "Type.Operation" split at the first dot; nullopt when either side is empty.
struct CallName {
    std::string type, operation;
};
std::optional<CallName> splitCallName(std::string_view name);

// Checks a call against the tables alone (a scene being read has no live components yet);
// `missing` is never Component.
CallTarget findCall(const CallName& name, const json& arg, const Resolver& r);
// The call on `object`: its first component of the type as well.
CallTarget findCall(GameObject& object, const CallName& name, const json& arg, const Resolver& r);

// True for a type whose operations act on the object itself rather than on a component.
inline bool isObjectType(const TypeInfo& t) { return !t.isInstance && !t.ops.empty() && t.ops.front().onObject; }
// "SetActive(bool)", "Play()": an operation as a call would write it, every overload joined by ", ".
std::string describeOps(const TypeInfo& t);

}  // namespace eng
