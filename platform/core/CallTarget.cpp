/*
 * Resolves a named call step by step, stopping at the first thing that is absent and noting it in
 * `missing`, with whatever was found before it left filled in. Both findCall() forms share
 * lookUp(); a null object means that only the tables are checked.
 */
#include "platform/core/CallTarget.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

namespace {

// GameObject is no component, but its calls go through the same tables as every other.
const TypeInfo& registerObjectOps() {
    // The function-local static registers the type once, whether the initialiser below or a lookup
    // gets here first.
    static const TypeInfo& info = []() -> const TypeInfo& {
        TypeInfo& t = TypeRegistry::instance().add("GameObject");
        OpInfo setActive{"SetActive", ArgKind::Bool, {}};
        // Setting `onObject` rather than `call` is what makes isObjectType() true and sends
        // invoke() to the object.
        setActive.onObject = [](GameObject& o, const json& arg, const Resolver& r) {
            o.setActive(convertArg<bool>(arg, r));
        };
        t.ops.push_back(std::move(setActive));
        return t;
    }();
    return info;
}
[[maybe_unused]] const TypeInfo& objectOps = registerObjectOps();

}  // namespace

std::optional<CallName> splitCallName(std::string_view name) {
    auto dot = name.find('.');
    // "Play", ".Play" and "Door." are refused; "A.B.C" gives type "A" and operation "B.C".
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return std::nullopt;
    return CallName{std::string(name.substr(0, dot)), std::string(name.substr(dot + 1))};
}

std::string describeOps(const TypeInfo& t) {
    std::string out;
    for (const OpInfo& o : t.ops) out += (out.empty() ? "" : ", ") + o.name + "(" + argKindName(o.arg) + ")";
    return out;
}

// Needs a target that tests true and came from the form taking an object; a tables-only result has
// neither object nor component to act on.
void CallTarget::invoke(const json& arg, const Resolver& r) const {
    if (op->onObject)
        op->onObject(*object, arg, r);
    else
        op->call(*component, arg, r);
}

// The tables alone: type, operation, overload, and an argument path that names an object.
static CallTarget lookUp(GameObject* object, const CallName& name, const json& arg, const Resolver& r) {
    registerObjectOps();
    CallTarget t;
    t.object = object;
    t.type = TypeRegistry::instance().find(name.type);
    if (!t.type) {
        t.missing = CallMissing::Type;
        return t;
    }
    if (object && !isObjectType(*t.type)) {
        t.component = object->getComponent(*t.type);
        if (!t.component) {
            t.missing = CallMissing::Component;
            return t;
        }
    }
    // Asked before findOp(), so that an unknown name and a known name with an unsuitable argument
    // are told apart.
    if (!t.type->hasOp(name.operation)) {
        t.missing = CallMissing::Operation;
        return t;
    }
    t.op = t.type->findOp(name.operation, arg);
    if (!t.op) {
        t.missing = CallMissing::Overload;
        return t;
    }
    // `op` stays set here although the target tests false.
    if ((t.op->arg == ArgKind::Object || t.op->arg == ArgKind::Node) && !r.object(arg.get<std::string>()))
        t.missing = CallMissing::ArgObject;
    return t;
}

CallTarget findCall(const CallName& name, const json& arg, const Resolver& r) { return lookUp(nullptr, name, arg, r); }

CallTarget findCall(GameObject& object, const CallName& name, const json& arg, const Resolver& r) {
    return lookUp(&object, name, arg, r);
}

}  // namespace eng
