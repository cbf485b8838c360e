#pragma once
// One member's line in a table (see TypeBuilder.h): how its values are checked, what setting it
// does besides storing the value, and whether it goes with a copy of the object.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/core/ValueChecks.h"
#include "platform/core/ValueTraits.h"

namespace eng {

template <class T, class V>
class MemberBuilder {
public:
    struct Rules {
        std::function<V(const T&)> read;
        std::function<void(T&, V&&)> store;  // null: read-only
        std::vector<std::pair<bool (*)(V), std::string>> checks;
        std::function<void(T&)> onSet;
    };

    MemberBuilder(FieldInfo& field, std::shared_ptr<Rules> rules) : field_(field), rules_(std::move(rules)) {}

    // A value failing `ok` is refused, the member left as it was: "expected <expected>, got 3".
    MemberBuilder& check(bool (*ok)(V), std::string expected) {
        field_.checks.push_back(expected);
        rules_->checks.emplace_back(ok, std::move(expected));
        return *this;
    }
    // Runs once a value is stored (from a scene or a scenario, not by a copy).
    MemberBuilder& onSet(std::function<void(T&)> fn) {
        rules_->onSet = std::move(fn);
        field_.hasEffects = true;
        return *this;
    }
    // Scenarios read it; nothing sets or copies it.
    MemberBuilder& readOnly() {
        rules_->store = nullptr;
        field_.prepare = nullptr;
        field_.set = nullptr;
        field_.copy = nullptr;
        return *this;
    }
    // Goes with a copy of the object through its setter (a property does not, unless marked);
    // copies follow the table's order.
    MemberBuilder& copied() {
        field_.copy = [rules = rules_](const Component& from, Component& to, const RefMap& m) {
            V v = rules->read(static_cast<const T&>(from));
            remapValue(v, m);
            rules->store(static_cast<T&>(to), std::move(v));
        };
        return *this;
    }
    // Goes with a copy by `fn`, for state that belongs with the value.
    MemberBuilder& copied(std::function<void(const T&, T&)> fn) {
        field_.copy = [fn = std::move(fn)](const Component& from, Component& to, const RefMap&) {
            fn(static_cast<const T&>(from), static_cast<T&>(to));
        };
        return *this;
    }

    // Converts and checks `j`; the step it returns stores the value (once).
    static FieldInfo::Apply prepare(const std::shared_ptr<Rules>& rules, const json& j, const Resolver& r) {
        V v{};
        ValueTraits<V>::fromJson(v, j, r);
        for (const auto& [ok, expected] : rules->checks)
            if (!ok(v)) throw ValueError("expected " + expected + ", got " + describeJson(j));
        return [rules, v = std::move(v)](Component& c) mutable {
            T& self = static_cast<T&>(c);
            rules->store(self, std::move(v));
            if (rules->onSet) rules->onSet(self);
        };
    }

private:
    FieldInfo& field_;
    std::shared_ptr<Rules> rules_;
};

}  // namespace eng
