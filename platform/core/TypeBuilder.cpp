/*
 * Adds the field "enabled" to a component type's table; prepare converts the JSON value before any
 * component is touched, and the function it returns applies it through setEnabled.
 */
#include "platform/core/TypeBuilder.h"

namespace eng {

void addCommonFields(TypeInfo& info) {
    FieldInfo f;
    f.name = "enabled";
    f.kind = "bool";
    f.get = [](const Component& c) { return json(c.enabled()); };
    f.prepare = [](const json& j, const Resolver& r) -> FieldInfo::Apply {
        bool v;
        ValueTraits<bool>::fromJson(v, j, r);
        return [v](Component& c) { c.setEnabled(v); };
    };
    f.set = [prepare = f.prepare](Component& c, const json& j, const Resolver& r) { prepare(j, r)(c); };
    info.fields.push_back(std::move(f));
}

}  // namespace eng
