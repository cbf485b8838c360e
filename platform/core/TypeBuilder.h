#pragma once
// Writing a type's tables in the .cpp next to the class's code, one line per member:
//
//   ENG_DESCRIBE(Slider, t) {
//       t.field("onValueChanged", &Slider::onValueChanged);
//       t.property<float>("value", &Slider::value, &Slider::setValue).copied();
//       t.op<int>("Step", &Slider::Step);  // the overload taking an int; op<>: taking none
//   }
//
// A member's line goes on with what the table says about it (MemberBuilder.h): check(),
// onSet(), readOnly(), copied(). A scene-wide singleton is one line: t.singleton("Instance", rule).
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/MemberBuilder.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/TypeText.h"
#include "platform/core/ValueTraits.h"

namespace eng {

template <class T>
struct StepBinder {
    static void bind(TypeInfo& t) {
        if constexpr (requires(T & x) { x.onCreate(); })
            t.onCreate = [](Component& c) { static_cast<T&>(c).onCreate(); };
        if constexpr (requires(T & x) { x.onActivate(); })
            t.onActivate = [](Component& c) { static_cast<T&>(c).onActivate(); };
        if constexpr (requires(T & x) { x.onStart(); }) t.onStart = [](Component& c) { static_cast<T&>(c).onStart(); };
        if constexpr (requires(T & x) { x.onPhysicsTick(); })
            t.onPhysicsTick = [](Component& c) { static_cast<T&>(c).onPhysicsTick(); };
        if constexpr (requires(T & x) { x.onTick(); }) t.onTick = [](Component& c) { static_cast<T&>(c).onTick(); };
        if constexpr (requires(T & x) { x.onLateTick(); })
            t.onLateTick = [](Component& c) { static_cast<T&>(c).onLateTick(); };
        if constexpr (requires(T & x) { x.onDeactivate(); })
            t.onDeactivate = [](Component& c) { static_cast<T&>(c).onDeactivate(); };
        if constexpr (requires(T & x) { x.onDestroy(); })
            t.onDestroy = [](Component& c) { static_cast<T&>(c).onDestroy(); };
    }
};

template <class P>
struct ArgTraits;
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
};
template <>
struct ArgTraits<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
};
template <>
struct ArgTraits<Node*> {
    static constexpr ArgKind kind = ArgKind::Node;
};

template <class P>
constexpr ArgKind argKindOf() {
    if constexpr (std::is_enum_v<P>)
        return ArgKind::Enum;
    else
        return ArgTraits<P>::kind;
}

template <class P>
P convertArg(const json& j, const Resolver& r) {
    if constexpr (std::is_same_v<P, GameObject*>) {
        return resolveObjectPath(j, r);
    } else if constexpr (std::is_same_v<P, Node*>) {
        GameObject* o = resolveObjectPath(j, r);
        return o ? &o->node() : nullptr;
    } else {
        P v{};
        ValueTraits<P>::fromJson(v, j, r);
        return v;
    }
}

template <class F>
struct MemberArgOf;
template <class R, class C, class A>
struct MemberArgOf<R (C::*)(A)> {
    using type = A;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A plain data member, copied with the object.
    template <class V>
    MemberBuilder<T, V> field(std::string name, V T::*member) {
        auto rules = std::make_shared<MemberRules<V>>();
        static_assert(sizeof member <= sizeof rules->member);
        rules->access = &memberOf<T, V>;
        std::memcpy(rules->member, &member, sizeof member);
        return add<V>(std::move(name), std::move(rules), true);
    }

    // A data-model property: reading calls the getter, setting the setter (none: read-only).
    // Its setter may reach beyond the object, so it is not copied unless marked copied().
    template <class V>
    MemberBuilder<T, V> property(std::string name, std::function<V(const T&)> get,
                                 std::function<void(T&, V)> set = {}) {
        auto rules = std::make_shared<MemberRules<V>>();
        rules->get = [get = std::move(get)](const Component& c) { return get(static_cast<const T&>(c)); };
        if (set) rules->set = [set = std::move(set)](Component& c, V&& v) { set(static_cast<T&>(c), std::move(v)); };
        MemberBuilder<T, V> b = add<V>(std::move(name), rules, false);
        info_.fields.back().hasEffects = true;
        info_.fields.back().isProperty = true;
        return b;
    }

    // Operations: member functions with no argument or one; a routine is started when called.
    // An overloaded one is picked by its argument: op<int>("Name", &T::Fn), op<>("Name", &T::Fn).
    template <class R>
    TypeBuilder& op(std::string name, R (T::*fn)()) {
        info_.ops.push_back({std::move(name), ArgKind::None, [fn](Component& c, const json&, const Resolver&) {
                                 invokeOp<R>(static_cast<T&>(c), [&](T& self) { return (self.*fn)(); });
                             }});
        return *this;
    }
    template <class A, class R>
    TypeBuilder& op(std::string name, R (T::*fn)(std::type_identity_t<A>)) {
        using P = std::decay_t<A>;
        info_.ops.push_back({std::move(name), argKindOf<P>(), [fn](Component& c, const json& j, const Resolver& r) {
                                 P v = convertArg<P>(j, r);
                                 invokeOp<R>(static_cast<T&>(c), [&](T& self) { return (self.*fn)(v); });
                             }});
        info_.ops.back().argType = typeText<P>();
        return *this;
    }
    template <class F>
    requires std::is_member_function_pointer_v<F> TypeBuilder& op(std::string name, F fn) {
        return op<typename MemberArgOf<F>::type>(std::move(name), fn);
    }
    // An operation written as a lambda taking (T&) or (T&, P).
    template <class P = void, class F>
    TypeBuilder& opFn(std::string name, F fn) {
        if constexpr (std::is_void_v<P>) {
            info_.ops.push_back({std::move(name), ArgKind::None,
                                 [fn](Component& c, const json&, const Resolver&) { fn(static_cast<T&>(c)); }});
        } else {
            info_.ops.push_back({std::move(name), argKindOf<P>(), [fn](Component& c, const json& j, const Resolver& r) {
                                     fn(static_cast<T&>(c), convertArg<P>(j, r));
                                 }});
            info_.ops.back().argType = typeText<P>();
        }
        return *this;
    }

    // A published static variable, readable (and settable) by scenarios.
    template <class V>
    TypeBuilder& staticField(std::string name, V* variable) {
        info_.statics.push_back(
            {std::move(name), [variable] { return ValueTraits<V>::toJson(*variable); },
             [variable](const json& j, const Resolver& r) { ValueTraits<V>::fromJson(*variable, j, r); }});
        return *this;
    }
    template <class V>
    TypeBuilder& staticProperty(std::string name, std::function<V()> get, std::function<void(V)> set = {}) {
        StaticInfo s{std::move(name), [get] { return ValueTraits<V>::toJson(get()); }, {}};
        if (set)
            s.set = [set](const json& j, const Resolver& r) {
                V v{};
                ValueTraits<V>::fromJson(v, j, r);
                set(v);
            };
        info_.statics.push_back(std::move(s));
        return *this;
    }

    // A scene-wide singleton: registers each component by `rule` (before its own creation or
    // start step) and publishes the registered one as static `name`.
    TypeBuilder& singleton(std::string name, SingletonRule rule) {
        switch (rule) {
            case SingletonRule::FirstCreated:
                info_.onCreate = &registerThenStep<SingletonRule::FirstCreated>;
                break;
            case SingletonRule::NewestCreated:
                info_.onCreate = &registerThenStep<SingletonRule::NewestCreated>;
                break;
            case SingletonRule::NewestStarted:
                info_.onStart = &registerThenStep<SingletonRule::NewestStarted>;
                break;
        }
        return staticProperty<Ref<T>>(std::move(name), [] { return Ref<T>(SceneSingleton<T>::get()); });
    }

    // What `puppy check` asks of a scene for a component of the type, beyond its values' kinds:
    // `fn` answers one line per fault, naming the member.
    TypeBuilder& sceneCheck(std::function<std::vector<std::string>(const T&)> fn) {
        info_.sceneCheck = [fn = std::move(fn)](const Component& c) { return fn(static_cast<const T&>(c)); };
        return *this;
    }

    // Members beyond the field table (an animator's parameters, a clip player's clips), read
    // and written by name; a write answers false for a name it does not know.
    TypeBuilder& members(decltype(TypeInfo::readMember) read, decltype(TypeInfo::writeMember) write) {
        info_.readMember = std::move(read);
        info_.writeMember = std::move(write);
        return *this;
    }

    // Takes over the base type's fields and operations.
    template <class B>
    TypeBuilder& inherit() {
        const TypeInfo& b = B::typeInfo();
        for (const auto& f : b.fields)
            if (!info_.field(f.name)) info_.fields.push_back(f);
        for (const auto& o : b.ops) info_.ops.push_back(o);
        if (!info_.readMember) info_.readMember = b.readMember;
        if (!info_.writeMember) info_.writeMember = b.writeMember;
        return *this;
    }

private:
    template <class V>
    MemberBuilder<T, V> add(std::string name, std::shared_ptr<MemberRules<V>> rules, bool copy) {
        FieldInfo f;
        f.name = std::move(name);
        FieldCode<V>::describe(f, rules, copy);
        f.type = typeText<V>();
        info_.fields.push_back(std::move(f));
        return MemberBuilder<T, V>(info_.fields.back(), std::move(rules));
    }
    template <class R, class Call>
    static void invokeOp(T& self, Call&& call) {
        if constexpr (std::is_same_v<R, Routine>)
            self.startRoutine(call(self));
        else
            call(self);
    }
    template <SingletonRule rule>
    static void registerThenStep(Component& c) {
        T& self = static_cast<T&>(c);
        if constexpr (rule == SingletonRule::FirstCreated)
            SceneSingleton<T>::registerFirst(self);
        else
            SceneSingleton<T>::registerNewest(self);
        if constexpr (rule == SingletonRule::NewestStarted) {
            if constexpr (requires { self.onStart(); }) self.onStart();
        } else if constexpr (requires { self.onCreate(); }) {
            self.onCreate();
        }
    }
    TypeInfo& info_;
};

// The "enabled" field every component has.
void addCommonFields(TypeInfo& info);

template <class T>
const TypeInfo& registerType(std::string name, void (*describe)(TypeBuilder<T>&)) {
    TypeInfo& info = TypeRegistry::instance().add(std::move(name));
    if constexpr (std::is_base_of_v<Component, T>) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        StepBinder<T>::bind(info);
        [&]<size_t... S>(std::index_sequence<S...>) {
            (bindModuleHooks(HookSlotTag<HookSlot(S)>{}, static_cast<T*>(nullptr), info), ...);
        }
        (std::make_index_sequence<size_t(HookSlot::Count)>{});
        addCommonFields(info);
    }
    TypeBuilder<T> b(info);
    describe(b);
    return info;
}

}  // namespace eng

// Registers a component type and writes its tables, as a member of the class (so the table
// reaches private members): ENG_DESCRIBE(Activity, t) { t.field("Cash", &Activity::Cash); }
#define ENG_DESCRIBE(Type, builder)                                                                \
    const ::eng::TypeInfo& Type::typeInfo() {                                                      \
        static const ::eng::TypeInfo& info = ::eng::registerType<Type>(#Type, &Type::engDescribe); \
        return info;                                                                               \
    }                                                                                              \
    [[maybe_unused]] static const ::eng::TypeInfo& engRegistered##Type = Type::typeInfo();         \
    void Type::engDescribe([[maybe_unused]] ::eng::TypeBuilder<Type>& builder)

// Statics of a class that is not a component (PlayerPrefsManager): ENG_STATICS(PlayerPrefsManager, t) { ... }
#define ENG_STATICS(Type, builder)                                       \
    static void engDescribe##Type(::eng::TypeBuilder<Type>& builder);    \
    [[maybe_unused]] static const ::eng::TypeInfo& engRegistered##Type = \
        ::eng::registerType<Type>(#Type, &engDescribe##Type);            \
    static void engDescribe##Type([[maybe_unused]] ::eng::TypeBuilder<Type>& builder)
