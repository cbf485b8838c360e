/*
 * Builds the "enabled" entry that goes into a component type's field table, and instantiates the
 * field code for the common value types.
 */
#include "platform/core/TypeBuilder.h"

namespace eng {

void addCommonFields(TypeInfo& info) {
    FieldInfo f;
    f.name = "enabled";
    f.kind = "bool";
    f.get = [](const Component& c) { return json(c.enabled()); };
    // The JSON is converted here, before any component is touched; the returned step holds just
    // the bool, so it needs neither the JSON nor the resolver later.
    f.prepare = [](const json& j, const Resolver& r) -> FieldInfo::Apply {
        bool v;
        ValueTraits<bool>::fromJson(v, j, r);
        return [v](Component& c) { c.setEnabled(v); };
    };
    // Captures a copy of prepare, since f is a local that is moved into the table below.
    f.set = [prepare = f.prepare](Component& c, const json& j, const Resolver& r) { prepare(j, r)(c); };
    info.fields.push_back(std::move(f));
}

template struct FieldCode<bool>;
template struct FieldCode<int>;
template struct FieldCode<float>;
template struct FieldCode<std::string>;
template struct FieldCode<Vec2>;
template struct FieldCode<Vec3>;
template struct FieldCode<Quat>;
template struct FieldCode<Color>;
template struct FieldCode<Ref<GameObject>>;
template struct FieldCode<Ref<Node>>;
template struct FieldCode<EventList>;
template struct FieldCode<std::vector<Ref<GameObject>>>;
template struct FieldCode<std::vector<Ref<Node>>>;
template struct FieldCode<std::vector<int>>;
template struct FieldCode<std::vector<float>>;
template struct FieldCode<std::vector<std::string>>;
template struct FieldCode<std::vector<Vec3>>;

}  // namespace eng
