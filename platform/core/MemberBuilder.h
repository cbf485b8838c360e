#pragma once
// One member's line in a table (see TypeBuilder.h): how its values are checked, what setting it
// does besides storing the value, and whether it goes with a copy of the object.
//
// A table line's work (converting, checking, storing, copying) depends on the value's type
// only: it lives in FieldCode<V>, compiled once in core for the common kinds of value, and
// reaches the member through an accessor that is all the component's type adds. A table of
// many lines thus costs its source little to compile.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/core/ValueChecks.h"
#include "platform/core/ValueTraits.h"

namespace eng {

// How a member is read and stored: a data member through its type's accessor, or a property
// through its getter and setter.
template <class V>
struct MemberRules {
    using Access = V& (*)(Component&, const unsigned char* member);
    Access access = nullptr;                   // a data member's, given the bytes of its pointer
    alignas(16) unsigned char member[16] = {}; // the member pointer
    std::function<V(const Component&)> get;    // a property's
    std::function<void(Component&, V&&)> set;  // a property's (null: read-only)
    bool readOnly = false;
    std::vector<std::pair<bool (*)(V), std::string>> checks;
    std::function<void(Component&)> onSet;

    V read(const Component& c) const { return access ? access(const_cast<Component&>(c), member) : get(c); }
    void store(Component& c, V&& v) const {
        if (access)
            assignValue(access(c, member), std::move(v));
        else
            set(c, std::move(v));
    }
    bool storable() const { return !readOnly && (access || set); }
};

// The table line's code for values of type V.
template <class V>
struct FieldCode {
    using Rules = std::shared_ptr<MemberRules<V>>;
    // Fills in how the line is read, prepared and set; `copy`: it goes with a copy of the object.
    static void describe(FieldInfo& f, const Rules& rules, bool copy);
    // Goes with a copy through its setter.
    static void copyThroughSetter(FieldInfo& f, const Rules& rules);
    static void makeReadOnly(FieldInfo& f, MemberRules<V>& rules);
    // Converts and checks `j`; the step it returns stores the value (once).
    static FieldInfo::Apply prepare(const Rules& rules, const json& j, const Resolver& r);
    // The value `j` converts to, checked.
    static V convert(const MemberRules<V>& rules, const json& j, const Resolver& r);
    static void store(const MemberRules<V>& rules, Component& c, V&& v);
};

template <class V>
void FieldCode<V>::describe(FieldInfo& f, const Rules& rules, bool copy) {
    f.kind = ValueTraits<V>::kind;
    f.get = [rules](const Component& c) { return ValueTraits<V>::toJson(rules->read(c)); };
    if (copy)
        f.copy = [rules](const Component& from, Component& to, const RefMap& m) {
            V& d = rules->access(to, rules->member);
            d = rules->access(const_cast<Component&>(from), rules->member);
            remapValue(d, m);
        };
    if (!rules->storable()) return;
    f.prepare = [rules](const json& j, const Resolver& r) { return prepare(rules, j, r); };
    // Straight to the member: a scene load sets most of its values this way, one each.
    f.set = [rules](Component& c, const json& j, const Resolver& r) { store(*rules, c, convert(*rules, j, r)); };
}

template <class V>
void FieldCode<V>::copyThroughSetter(FieldInfo& f, const Rules& rules) {
    f.copy = [rules](const Component& from, Component& to, const RefMap& m) {
        V v = rules->read(from);
        remapValue(v, m);
        rules->store(to, std::move(v));
    };
}

template <class V>
void FieldCode<V>::makeReadOnly(FieldInfo& f, MemberRules<V>& rules) {
    rules.readOnly = true;
    rules.set = nullptr;
    f.prepare = nullptr;
    f.set = nullptr;
    f.copy = nullptr;
}

template <class V>
V FieldCode<V>::convert(const MemberRules<V>& rules, const json& j, const Resolver& r) {
    V v{};
    ValueTraits<V>::fromJson(v, j, r);
    for (const auto& [ok, expected] : rules.checks)
        if (!ok(v)) throw ValueError("expected " + expected + ", got " + describeJson(j));
    return v;
}

template <class V>
void FieldCode<V>::store(const MemberRules<V>& rules, Component& c, V&& v) {
    rules.store(c, std::move(v));
    if (rules.onSet) rules.onSet(c);
}

template <class V>
FieldInfo::Apply FieldCode<V>::prepare(const Rules& rules, const json& j, const Resolver& r) {
    return [rules, v = convert(*rules, j, r)](Component& c) mutable { store(*rules, c, std::move(v)); };
}

// Compiled once, in core (TypeBuilder.cpp), for the kinds of value most members have.
extern template struct FieldCode<bool>;
extern template struct FieldCode<int>;
extern template struct FieldCode<float>;
extern template struct FieldCode<std::string>;
extern template struct FieldCode<Vec2>;
extern template struct FieldCode<Vec3>;
extern template struct FieldCode<Quat>;
extern template struct FieldCode<Color>;
extern template struct FieldCode<Ref<GameObject>>;
extern template struct FieldCode<Ref<Node>>;
extern template struct FieldCode<EventList>;
extern template struct FieldCode<std::vector<Ref<GameObject>>>;
extern template struct FieldCode<std::vector<Ref<Node>>>;
extern template struct FieldCode<std::vector<int>>;
extern template struct FieldCode<std::vector<float>>;
extern template struct FieldCode<std::vector<std::string>>;
extern template struct FieldCode<std::vector<Vec3>>;

template <class T, class V>
class MemberBuilder {
public:
    MemberBuilder(FieldInfo& field, std::shared_ptr<MemberRules<V>> rules) : field_(field), rules_(std::move(rules)) {}

    // A value failing `ok` is refused, the member left as it was: "expected <expected>, got 3".
    MemberBuilder& check(bool (*ok)(V), std::string expected) {
        field_.checks.push_back(expected);
        rules_->checks.emplace_back(ok, std::move(expected));
        return *this;
    }
    // Runs once a value is stored (from a scene or a scenario, not by a copy).
    MemberBuilder& onSet(std::function<void(T&)> fn) {
        rules_->onSet = [fn = std::move(fn)](Component& c) { fn(static_cast<T&>(c)); };
        field_.hasEffects = true;
        return *this;
    }
    // Scenarios read it; nothing sets or copies it.
    MemberBuilder& readOnly() {
        FieldCode<V>::makeReadOnly(field_, *rules_);
        return *this;
    }
    // Goes with a copy of the object through its setter (a property does not, unless marked);
    // copies follow the table's order.
    MemberBuilder& copied() {
        FieldCode<V>::copyThroughSetter(field_, rules_);
        return *this;
    }
    // Goes with a copy by `fn`, for state that belongs with the value.
    MemberBuilder& copied(std::function<void(const T&, T&)> fn) {
        field_.copy = [fn = std::move(fn)](const Component& from, Component& to, const RefMap&) {
            fn(static_cast<const T&>(from), static_cast<T&>(to));
        };
        return *this;
    }

private:
    FieldInfo& field_;
    std::shared_ptr<MemberRules<V>> rules_;
};

// The accessor a data member's line reaches it by.
template <class T, class V>
V& memberOf(Component& c, const unsigned char* member) {
    V T::*m;
    std::memcpy(&m, member, sizeof m);
    return static_cast<T&>(c).*m;
}

}  // namespace eng
