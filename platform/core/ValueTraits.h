/*
 * Gives each supported value type a ValueTraits specialization with its kind name, toJson and
 * fromJson, chosen at compile time. Reading takes JSON plus a Resolver and throws ValueError when
 * the value does not fit. Types that hold references into the scene also define remap, and a type
 * that needs special storing defines assign. remapValue and assignValue detect these optional
 * members, so generic code can call them for any field. Vectors apply their element's traits in
 * turn, which lets kinds nest.
 */
#pragma once
// How field values travel as JSON: converting each kind of value from and to JSON, resolving
// the object paths and asset names in them, and remapping references when a tree is copied.
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/EnumNames.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/TypeInfo.h"

namespace eng {

// A value of the wrong kind; `where` is a JSON-path suffix below the field ("/2").
struct ValueError : std::runtime_error {
    // An empty `where` means the value itself is at fault. Containers catch the error and throw a
    // new one with their own index in front, so the path grows from the inside out.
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
    // A null result means not found; resolveAsset turns it into a ValueError.
    virtual std::shared_ptr<const Asset> asset(std::string_view kind, std::string_view name) const = 0;
    // The folder that files a scene names (its models) are found from: the scene file's own.
    virtual std::string fileDir() const { return "."; }
};

// The live scene, for run-time values (scenario steps, event-list arguments).
const Resolver& sceneResolver();

// Original object or component -> its copy, while copying a tree.
class RefMap {
public:
    // Filled with original and copy pairs by whoever copies the tree. Objects missing here map to
    // themselves, so an object not entered before remapping keeps its references on the original.
    std::unordered_map<const GameObject*, GameObject*> objects;
    GameObject* map(GameObject* o) const;
    Component* map(Component* c) const;
};

std::string describeJson(const json& j);  // "a number", "\"fast\"" for messages

// ---------------------------------------------------------------- value kinds

template <class V, class = void>
struct ValueTraits;

// Strict: numbers such as 0 and 1 are not taken as booleans.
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
    // Widening to double is exact, so reading the number back gives the same float. The written
    // digits can look longer than the source's: 0.1f becomes 0.10000000149011612.
    static json toJson(float v) { return double(v); }
    static void fromJson(float& v, const json& j, const Resolver&);
};
template <>
struct ValueTraits<double> {
    // Shares the name "float" with the single-precision kind, so the two look alike wherever the
    // kind is shown.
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

// Enumerations travel by name, with the value used as an index into EnumNames<E>::names. The
// enumerators must therefore count up from 0 without gaps, in the table's order; adding or moving
// one means changing the table as well.
template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kind = "enumeration";
    static json toJson(E v) {
        auto i = static_cast<size_t>(v);
        const auto& names = EnumNames<E>::names;
        // A value outside the table is written as its number. A negative one becomes a huge
        // size_t, so it fails the same bound; fromJson would refuse that number again.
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
            // The sign is tested before the cast to size_t. This also catches an unsigned number
            // too large for long long, which wraps to a negative one.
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

// Saved as the object's path, so the reference is found again by name and position in the tree,
// not by identity. Null is written as null.
template <>
struct ValueTraits<Ref<GameObject>> {
    static constexpr const char* kind = "scene object";
    static json toJson(const Ref<GameObject>& v) { return refToJson(v.get()); }
    static void fromJson(Ref<GameObject>& v, const json& j, const Resolver& r) { v = resolveObjectPath(j, r); }
    static void remap(Ref<GameObject>& v, const RefMap& m) { v = m.map(v.get()); }
};
// A node has no path of its own: it is written as its object's path and read back through that
// object's node().
template <>
struct ValueTraits<Ref<Node>> {
    static constexpr const char* kind = "node";
    static json toJson(const Ref<Node>& v) { return refToJson(v ? &v->gameObject() : nullptr); }
    static void fromJson(Ref<Node>& v, const json& j, const Resolver& r) {
        GameObject* o = resolveObjectPath(j, r);
        v = o ? &o->node() : nullptr;
    }
    static void remap(Ref<Node>& v, const RefMap& m) {
        // RefMap knows objects and components but not nodes, so the node is mapped through its
        // owner.
        GameObject* o = v ? m.map(&v->gameObject()) : nullptr;
        v = o ? &o->node() : nullptr;
    }
};
// Only the owner's path is written; which component is meant comes from C when reading. An object
// that exists but has no C is an error, unlike a null path, which clears the reference.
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
        // A missing component and one that is not a C both end as null here, since dynamic_cast
        // passes null through, so one test covers both.
        auto* c = dynamic_cast<C*>(findComponentOfType(*o, C::typeInfo()));
        if (!c) throw ValueError(std::string(C::typeName()) + " not found on " + describeJson(j));
        v = c;
    }
    // The static_cast relies on RefMap returning either the original or the component at the same
    // place in the copy, which has the same type. A null reference stays null.
    static void remap(Ref<C>& v, const RefMap& m) { v = static_cast<C*>(m.map(v.get())); }
};

std::shared_ptr<const Asset> resolveAsset(std::string_view kind, const json& j, const Resolver& r);

// There is no remap, so a copied component goes on sharing the original's asset, which is held as
// const.
template <class A>
struct ValueTraits<std::shared_ptr<const A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static constexpr const char* kind = "asset";
    static json toJson(const std::shared_ptr<const A>& v) { return v ? json(v->name) : json(); }
    static void fromJson(std::shared_ptr<const A>& v, const json& j, const Resolver& r) {
        // The cast is unchecked: it relies on the resolver returning an A for A::kKind.
        // resolveAsset has already refused a string with another kind's prefix.
        v = std::static_pointer_cast<const A>(resolveAsset(A::kKind, j, r));
    }
};

// One configured call {"target", "call", "arg"}, checked against the operation tables.
SceneCall parseSceneCall(const json& j, const Resolver& r);

// Defines both optional members, because a list mixes configured calls with run-time handlers:
// copying drops the handlers, while storing from a file keeps them.
template <>
struct ValueTraits<EventList> {
    static constexpr const char* kind = "event list";
    static json toJson(const EventList& v);
    static void fromJson(EventList& v, const json& j, const Resolver& r);
    static void remap(EventList& v, const RefMap& m);
    // A list set from a file keeps the handlers code added at run time.
    static void assign(EventList& v, EventList&& from) { v.calls = std::move(from.calls); }
};

// Converts element by element with the element's own traits, so V needs a ValueTraits
// specialization and, for reading, a default constructor.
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
        // Elements are read into a separate vector and v is replaced at the end, so an error
        // halfway leaves the old contents in place. An empty array gives an empty vector.
        std::vector<V> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                // std::vector<bool> hands out proxies instead of bool&, which fromJson cannot bind
                // to, so the value goes through a local.
                if constexpr (std::is_same_v<V, bool>) {
                    bool b;
                    ValueTraits<bool>::fromJson(b, j[i], r);
                    out[i] = b;
                } else {
                    ValueTraits<V>::fromJson(out[i], j[i], r);
                }
            } catch (ValueError& e) {
                // Puts this index before the element's own path: in an array of 2-vectors, [[1,
                // 2], [3, "x"]] fails at "/1" inside the second element and is reported as "/1/1".
                throw ValueError(e.what(), "/" + std::to_string(i) + e.where);
            }
        }
        v = std::move(out);
    }
    static void remap(std::vector<V>& v, const RefMap& m) {
        // For elements without remap, such as numbers, the loop is left out and the call does
        // nothing.
        if constexpr (requires(V & x) { ValueTraits<V>::remap(x, m); })
            for (auto& e : v) ValueTraits<V>::remap(e, m);
    }
};

// Meant for a value already copied from the original: references in it are redirected, and kinds
// without remap keep what was copied.
template <class V>
void remapValue(V& v, const RefMap& m) {
    if constexpr (requires { ValueTraits<V>::remap(v, m); }) ValueTraits<V>::remap(v, m);
}

// Stores a converted value: what setting `v` from the JSON it came from would have done.
template <class V>
void assignValue(V& v, V&& from) {
    // Plain move assignment would replace the whole value; a type with assign, such as EventList,
    // decides which parts are overwritten.
    if constexpr (requires { ValueTraits<V>::assign(v, std::move(from)); })
        ValueTraits<V>::assign(v, std::move(from));
    else
        v = std::move(from);
}

}  // namespace eng
