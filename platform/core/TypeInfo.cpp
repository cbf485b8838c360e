/*
 * Keeps one table per type name and finds fields, statics and operations in it by exact name. A
 * call by name goes from the component to its type's table, where findOp picks an overload from
 * the JSON kind of the argument. The finders scan linearly and hand back pointers into the table's
 * vectors, so such a pointer is good only until that vector changes.
 */
#include "platform/core/TypeInfo.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"

namespace eng {

// ---------------------------------------------------------------- registry

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : it->second.get();
}

TypeInfo& TypeRegistry::add(std::string name) {
    // Adding a name twice gives back the table already stored, with its contents kept. The map
    // copies the key here, which is why `name` can still be moved below.
    auto& slot = types_[name];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        slot->name = std::move(name);
    }
    return *slot;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : types_) out.push_back(t.get());
    return out;
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const StaticInfo* TypeInfo::findStatic(std::string_view n) const {
    for (const auto& s : statics)
        if (s.name == n) return &s;
    return nullptr;
}

bool TypeInfo::hasOp(std::string_view n) const {
    for (const auto& o : ops)
        if (o.name == n) return true;
    return false;
}

const OpInfo* TypeInfo::findOp(std::string_view n, const json& arg) const {
    auto pick = [&](std::initializer_list<ArgKind> kinds) -> const OpInfo* {
        // Kinds form the outer loop, so the order of preference beats the order of the table: for
        // 3, an Int overload wins even when a Float one is listed first.
        for (ArgKind k : kinds)
            for (const auto& o : ops)
                if (o.name == n && o.arg == k) return &o;
        return nullptr;
    };
    if (arg.is_null()) return pick({ArgKind::None});
    if (arg.is_boolean()) return pick({ArgKind::Bool});
    if (arg.is_number_integer()) return pick({ArgKind::Int, ArgKind::Float, ArgKind::Enum});
    if (arg.is_number()) {
        double d = arg.get<double>();
        // A whole number written as 3.0 may still reach an Int overload when there is no Float
        // one; 2.5 fits Float alone.
        if (std::floor(d) == d) return pick({ArgKind::Float, ArgKind::Int});
        return pick({ArgKind::Float});
    }
    if (arg.is_string()) return pick({ArgKind::String, ArgKind::Enum, ArgKind::Object, ArgKind::Node});
    return nullptr;
}

std::optional<json> TypeInfo::read(const Component& c, std::string_view member) const {
    // The field table comes first, so readMember cannot shadow a field of the same name.
    if (const FieldInfo* f = field(member)) return f->get(c);
    if (readMember) return readMember(c, member);
    return std::nullopt;
}

bool callOperation(Component& c, std::string_view name, const json& arg, const Resolver& r) {
    const OpInfo* op = c.type().findOp(name, arg);
    if (!op) return false;
    op->call(c, arg, r);
    return true;
}

const char* argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
        case ArgKind::Node:
            return "node";
        case ArgKind::Enum:
            return "enumeration";
    }
    return "";
}

}  // namespace eng
