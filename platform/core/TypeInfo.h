#pragma once
// Field and operation tables. Every component type publishes its fields (by exact name, with
// their kind) and its operations (by exact name, with their one optional argument) once, next
// to the class; scene files, event lists, delayed calls and scenarios all go through them.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"

namespace eng {

using json = nlohmann::json;

// A value of the wrong kind; `where` is a JSON-path suffix below the field ("/2").
struct ValueError : std::runtime_error {
    ValueError(std::string message, std::string where = {})
        : std::runtime_error(std::move(message)), where(std::move(where)) {}
    std::string where;
};

// How paths and asset names in values are turned into things.
class Resolver {
public:
    virtual ~Resolver() = default;
    // A path from a root ("UI/Panels/Win"), or "template:Name".
    virtual GameObject* object(std::string_view path) const = 0;
    virtual std::shared_ptr<const Asset> asset(std::string_view kind, std::string_view name) const = 0;
};

// The live scene, for run-time values (scenario steps, event-list arguments).
const Resolver& sceneResolver();

// Original object or component -> its copy, while copying a tree.
class RefMap {
public:
    std::unordered_map<const GameObject*, GameObject*> objects;
    GameObject* map(GameObject* o) const;
    Component* map(Component* c) const;
};

std::string pathOf(const GameObject* o);
std::string describeJson(const json& j);  // "a number", "\"fast\"" for messages
// A key as one JSON-pointer step ("~" and "/" escaped), for the places named in messages.
std::string pointerToken(std::string_view key);

// ---------------------------------------------------------------- value kinds

template <class E>
struct EnumNames;  // specialised by ENG_ENUM

#define ENG_ENUM(E, ...)                                   \
    template <>                                            \
    struct eng::EnumNames<E> {                             \
        static constexpr std::array names = {__VA_ARGS__}; \
    };

template <class V, class = void>
struct ValueTraits;

template <>
struct ValueTraits<bool> {
    static constexpr const char* kind = "bool";
    static json toJson(bool v) { return v; }
    static void fromJson(bool& v, const json& j, const Resolver&);
};
template <>
struct ValueTraits<int> {
    static constexpr const char* kind = "int";
    static json toJson(int v) { return v; }
    static void fromJson(int& v, const json& j, const Resolver&);
};
template <>
struct ValueTraits<float> {
    static constexpr const char* kind = "float";
    static json toJson(float v) { return double(v); }
    static void fromJson(float& v, const json& j, const Resolver&);
};
template <>
struct ValueTraits<double> {
    static constexpr const char* kind = "float";
    static json toJson(double v) { return v; }
    static void fromJson(double& v, const json& j, const Resolver&);
};
template <>
struct ValueTraits<std::string> {
    static constexpr const char* kind = "string";
    static json toJson(const std::string& v) { return v; }
    static void fromJson(std::string& v, const json& j, const Resolver&);
};
template <>
struct ValueTraits<Vec2> {
    static constexpr const char* kind = "2-vector";
    static json toJson(Vec2 v) { return json::array({v.x, v.y}); }
    static void fromJson(Vec2& v, const json& j, const Resolver&);
};
template <>
struct ValueTraits<Vec3> {
    static constexpr const char* kind = "vector";
    static json toJson(Vec3 v) { return json::array({v.x, v.y, v.z}); }
    static void fromJson(Vec3& v, const json& j, const Resolver&);
};
template <>
struct ValueTraits<Quat> {
    static constexpr const char* kind = "rotation";
    static json toJson(Quat q);
    static void fromJson(Quat& v, const json& j, const Resolver&);
};
template <>
struct ValueTraits<Color> {
    static constexpr const char* kind = "colour";
    static json toJson(Color c) { return json::array({c.r, c.g, c.b, c.a}); }
    static void fromJson(Color& v, const json& j, const Resolver&);
};

template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kind = "enumeration";
    static json toJson(E v) {
        auto i = static_cast<size_t>(v);
        const auto& names = EnumNames<E>::names;
        return i < names.size() ? json(names[i]) : json(int(i));
    }
    static void fromJson(E& v, const json& j, const Resolver&) {
        const auto& names = EnumNames<E>::names;
        if (j.is_string()) {
            for (size_t i = 0; i < names.size(); ++i)
                if (j.get<std::string>() == names[i]) {
                    v = static_cast<E>(i);
                    return;
                }
            throw ValueError("no enumeration value named " + describeJson(j));
        }
        if (j.is_number_integer()) {
            auto i = j.get<long long>();
            if (i < 0 || size_t(i) >= names.size()) throw ValueError("enumeration value out of range: " + j.dump());
            v = static_cast<E>(i);
            return;
        }
        throw ValueError("expected an enumeration name or number, got " + describeJson(j));
    }
};

GameObject* resolveObjectPath(const json& j, const Resolver& r);
Component* findComponentOfType(GameObject& o, const TypeInfo& type);
json refToJson(const GameObject* o);

template <>
struct ValueTraits<Ref<GameObject>> {
    static constexpr const char* kind = "scene object";
    static json toJson(const Ref<GameObject>& v) { return refToJson(v.get()); }
    static void fromJson(Ref<GameObject>& v, const json& j, const Resolver& r) { v = resolveObjectPath(j, r); }
    static void remap(Ref<GameObject>& v, const RefMap& m) { v = m.map(v.get()); }
};
template <>
struct ValueTraits<Ref<Node>> {
    static constexpr const char* kind = "node";
    static json toJson(const Ref<Node>& v) { return refToJson(v ? &v->gameObject() : nullptr); }
    static void fromJson(Ref<Node>& v, const json& j, const Resolver& r) {
        GameObject* o = resolveObjectPath(j, r);
        v = o ? &o->node() : nullptr;
    }
    static void remap(Ref<Node>& v, const RefMap& m) {
        GameObject* o = v ? m.map(&v->gameObject()) : nullptr;
        v = o ? &o->node() : nullptr;
    }
};
template <class C>
struct ValueTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr const char* kind = "component";
    static json toJson(const Ref<C>& v) { return refToJson(v ? &v->gameObject() : nullptr); }
    static void fromJson(Ref<C>& v, const json& j, const Resolver& r) {
        GameObject* o = resolveObjectPath(j, r);
        if (!o) {
            v = nullptr;
            return;
        }
        auto* c = dynamic_cast<C*>(findComponentOfType(*o, C::typeInfo()));
        if (!c) throw ValueError(std::string(C::typeName()) + " not found on " + describeJson(j));
        v = c;
    }
    static void remap(Ref<C>& v, const RefMap& m) { v = static_cast<C*>(m.map(v.get())); }
};

std::shared_ptr<const Asset> resolveAsset(std::string_view kind, const json& j, const Resolver& r);

template <class A>
struct ValueTraits<std::shared_ptr<const A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static constexpr const char* kind = "asset";
    static json toJson(const std::shared_ptr<const A>& v) { return v ? json(v->name) : json(); }
    static void fromJson(std::shared_ptr<const A>& v, const json& j, const Resolver& r) {
        v = std::static_pointer_cast<const A>(resolveAsset(A::kKind, j, r));
    }
};

// One configured call {"target", "call", "arg"}, checked against the operation tables.
SceneCall parseSceneCall(const json& j, const Resolver& r);

template <>
struct ValueTraits<EventList> {
    static constexpr const char* kind = "event list";
    static json toJson(const EventList& v);
    static void fromJson(EventList& v, const json& j, const Resolver& r);
    static void remap(EventList& v, const RefMap& m);
};

template <class V>
struct ValueTraits<std::vector<V>> {
    static constexpr const char* kind = "array";
    static json toJson(const std::vector<V>& v) {
        json out = json::array();
        for (const auto& e : v) out.push_back(ValueTraits<V>::toJson(e));
        return out;
    }
    static void fromJson(std::vector<V>& v, const json& j, const Resolver& r) {
        if (!j.is_array()) throw ValueError("expected an array, got " + describeJson(j));
        std::vector<V> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                if constexpr (std::is_same_v<V, bool>) {
                    bool b;
                    ValueTraits<bool>::fromJson(b, j[i], r);
                    out[i] = b;
                } else {
                    ValueTraits<V>::fromJson(out[i], j[i], r);
                }
            } catch (ValueError& e) {
                throw ValueError(e.what(), "/" + std::to_string(i) + e.where);
            }
        }
        v = std::move(out);
    }
    static void remap(std::vector<V>& v, const RefMap& m) {
        if constexpr (requires(V & x) { ValueTraits<V>::remap(x, m); })
            for (auto& e : v) ValueTraits<V>::remap(e, m);
    }
};

template <class V>
void remapValue(V& v, const RefMap& m) {
    if constexpr (requires { ValueTraits<V>::remap(v, m); }) ValueTraits<V>::remap(v, m);
}

// ---------------------------------------------------------------- tables

struct FieldInfo {
    std::string name;
    std::string kind;
    std::function<json(const Component&)> get;
    std::function<void(Component&, const json&, const Resolver&)> set;  // null: read-only
    // Copies the value into a copy of the component; null for properties.
    std::function<void(const Component&, Component&, const RefMap&)> copy;
};

enum class ArgKind { None, Bool, Int, Float, String, Object, Node, Enum };

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const json&, const Resolver&)> call;
    // Set instead of `call` for an operation of the object itself (GameObject.SetActive).
    std::function<void(GameObject&, const json&, const Resolver&)> onObject = {};
};

struct StaticInfo {
    std::string name;
    std::function<json()> get;
    std::function<void(const json&, const Resolver&)> set;
};

class Collider;
class Collider2D;
struct Collision;
struct PointerEvent;

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;  // null for static-only holders
    std::function<bool(const Component&)> isInstance;

    using Step = void (*)(Component&);
    Step onCreate = nullptr, onActivate = nullptr, onStart = nullptr, onPhysicsTick = nullptr, onTick = nullptr,
         onLateTick = nullptr, onDeactivate = nullptr, onDestroy = nullptr;
    void (*onTriggerEnter)(Component&, Collider&) = nullptr;
    void (*onTriggerStay)(Component&, Collider&) = nullptr;
    void (*onTriggerExit)(Component&, Collider&) = nullptr;
    void (*onCollisionEnter)(Component&, const Collision&) = nullptr;
    void (*onOverlap2D)(Component&, Collider2D&) = nullptr;
    void (*onOverlap2DExit)(Component&, Collider2D&) = nullptr;
    void (*onPointerDown)(Component&, const PointerEvent&) = nullptr;
    void (*onBeginDrag)(Component&, const PointerEvent&) = nullptr;
    void (*onDrag)(Component&, const PointerEvent&) = nullptr;
    void (*onEndDrag)(Component&, const PointerEvent&) = nullptr;
    void (*onDrop)(Component&, const PointerEvent&) = nullptr;

    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<StaticInfo> statics;
    // Members beyond the field table (an animator's parameters, a clip player's clips).
    std::function<std::optional<json>(const Component&, std::string_view)> readMember;
    std::function<bool(Component&, std::string_view, const json&, const Resolver&)> writeMember;

    const FieldInfo* field(std::string_view n) const;
    const StaticInfo* findStatic(std::string_view n) const;
    bool hasOp(std::string_view n) const;
    // The overload of `n` that takes `arg` (null for none); nullptr when none fits.
    const OpInfo* findOp(std::string_view n, const json& arg) const;
    std::optional<json> read(const Component& c, std::string_view member) const;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();
    const TypeInfo* find(std::string_view name) const;
    TypeInfo& add(std::string name);
    std::vector<const TypeInfo*> all() const;

private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> types_;
};

// Calls operation `name` of `c` with `arg`; false when no overload fits (nothing is called).
bool callOperation(Component& c, std::string_view name, const json& arg, const Resolver& r = sceneResolver());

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
        if constexpr (requires(T & x, Collider & o) { x.onTriggerEnter(o); })
            t.onTriggerEnter = [](Component& c, Collider& o) { static_cast<T&>(c).onTriggerEnter(o); };
        if constexpr (requires(T & x, Collider & o) { x.onTriggerStay(o); })
            t.onTriggerStay = [](Component& c, Collider& o) { static_cast<T&>(c).onTriggerStay(o); };
        if constexpr (requires(T & x, Collider & o) { x.onTriggerExit(o); })
            t.onTriggerExit = [](Component& c, Collider& o) { static_cast<T&>(c).onTriggerExit(o); };
        if constexpr (requires(T & x, const Collision& o) { x.onCollisionEnter(o); })
            t.onCollisionEnter = [](Component& c, const Collision& o) { static_cast<T&>(c).onCollisionEnter(o); };
        if constexpr (requires(T & x, Collider2D & o) { x.onOverlap2D(o); })
            t.onOverlap2D = [](Component& c, Collider2D& o) { static_cast<T&>(c).onOverlap2D(o); };
        if constexpr (requires(T & x, Collider2D & o) { x.onOverlap2DExit(o); })
            t.onOverlap2DExit = [](Component& c, Collider2D& o) { static_cast<T&>(c).onOverlap2DExit(o); };
        if constexpr (requires(T & x, const PointerEvent& e) { x.onPointerDown(e); })
            t.onPointerDown = [](Component& c, const PointerEvent& e) { static_cast<T&>(c).onPointerDown(e); };
        if constexpr (requires(T & x, const PointerEvent& e) { x.onBeginDrag(e); })
            t.onBeginDrag = [](Component& c, const PointerEvent& e) { static_cast<T&>(c).onBeginDrag(e); };
        if constexpr (requires(T & x, const PointerEvent& e) { x.onDrag(e); })
            t.onDrag = [](Component& c, const PointerEvent& e) { static_cast<T&>(c).onDrag(e); };
        if constexpr (requires(T & x, const PointerEvent& e) { x.onEndDrag(e); })
            t.onEndDrag = [](Component& c, const PointerEvent& e) { static_cast<T&>(c).onEndDrag(e); };
        if constexpr (requires(T & x, const PointerEvent& e) { x.onDrop(e); })
            t.onDrop = [](Component& c, const PointerEvent& e) { static_cast<T&>(c).onDrop(e); };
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

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    TypeInfo& info() { return info_; }

    template <class V>
    TypeBuilder& field(std::string name, V T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = ValueTraits<V>::kind;
        f.get = [member](const Component& c) { return ValueTraits<V>::toJson(static_cast<const T&>(c).*member); };
        f.set = [member](Component& c, const json& j, const Resolver& r) {
            if constexpr (std::is_same_v<V, std::vector<bool>>) {
                std::vector<bool> v;
                ValueTraits<std::vector<bool>>::fromJson(v, j, r);
                static_cast<T&>(c).*member = v;
            } else {
                ValueTraits<V>::fromJson(static_cast<T&>(c).*member, j, r);
            }
        };
        f.copy = [member](const Component& src, Component& dst, const RefMap& m) {
            auto& d = static_cast<T&>(dst).*member;
            d = static_cast<const T&>(src).*member;
            remapValue(d, m);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A data-model property: reading calls the getter, setting the setter (null: read-only).
    template <class V>
    TypeBuilder& property(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set = {}) {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = ValueTraits<V>::kind;
        f.get = [get](const Component& c) { return ValueTraits<V>::toJson(get(static_cast<const T&>(c))); };
        if (set)
            f.set = [set](Component& c, const json& j, const Resolver& r) {
                V v{};
                ValueTraits<V>::fromJson(v, j, r);
                set(static_cast<T&>(c), v);
            };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Operations: member functions with no argument or one; a routine is started when called.
    template <class R>
    TypeBuilder& op(std::string name, R (T::*fn)()) {
        info_.ops.push_back({std::move(name), ArgKind::None, [fn](Component& c, const json&, const Resolver&) {
                                 invokeOp<R>(static_cast<T&>(c), [&](T& self) { return (self.*fn)(); });
                             }});
        return *this;
    }
    template <class R, class A>
    TypeBuilder& op(std::string name, R (T::*fn)(A)) {
        using P = std::decay_t<A>;
        info_.ops.push_back({std::move(name), argKindOf<P>(), [fn](Component& c, const json& j, const Resolver& r) {
                                 P v = convertArg<P>(j, r);
                                 invokeOp<R>(static_cast<T&>(c), [&](T& self) { return (self.*fn)(v); });
                             }});
        return *this;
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
    template <class R, class Call>
    static void invokeOp(T& self, Call&& call) {
        if constexpr (std::is_same_v<R, Routine>)
            self.startRoutine(call(self));
        else
            call(self);
    }
    TypeInfo& info_;
};

void addCommonFields(TypeInfo& info);

template <class T>
const TypeInfo& registerType(std::string name, void (*describe)(TypeBuilder<T>&)) {
    TypeInfo& info = TypeRegistry::instance().add(std::move(name));
    if constexpr (std::is_base_of_v<Component, T>) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        StepBinder<T>::bind(info);
        addCommonFields(info);
    }
    TypeBuilder<T> b(info);
    describe(b);
    return info;
}

}  // namespace eng

// Registers a component type and writes its tables: ENG_DESCRIBE(Activity, t) { t.field("Cash", &Activity::Cash); }
#define ENG_DESCRIBE(Type, builder)                                                                \
    static void engDescribe##Type(::eng::TypeBuilder<Type>& builder);                              \
    const ::eng::TypeInfo& Type::typeInfo() {                                                      \
        static const ::eng::TypeInfo& info = ::eng::registerType<Type>(#Type, &engDescribe##Type); \
        return info;                                                                               \
    }                                                                                              \
    [[maybe_unused]] static const ::eng::TypeInfo& engRegistered##Type = Type::typeInfo();         \
    static void engDescribe##Type([[maybe_unused]] ::eng::TypeBuilder<Type>& builder)

// Statics of a class that is not a component (PlayerPrefsManager): ENG_STATICS(PlayerPrefsManager, t) { ... }
#define ENG_STATICS(Type, builder)                                       \
    static void engDescribe##Type(::eng::TypeBuilder<Type>& builder);    \
    [[maybe_unused]] static const ::eng::TypeInfo& engRegistered##Type = \
        ::eng::registerType<Type>(#Type, &engDescribe##Type);            \
    static void engDescribe##Type([[maybe_unused]] ::eng::TypeBuilder<Type>& builder)
