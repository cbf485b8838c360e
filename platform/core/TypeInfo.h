#pragma once
// Field and operation tables. Every component type publishes its fields (by exact name, with
// their kind) and its operations (by exact name, with their one optional argument) once, next
// to the class; scene files, event lists, delayed calls and scenarios all go through them.
// Tables are written with platform/core/TypeBuilder.h; values convert in ValueTraits.h.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

using json = nlohmann::json;

class Component;
class GameObject;
class Resolver;
class RefMap;

struct FieldInfo {
    // A converted and checked value, ready to store into a component.
    using Apply = std::function<void(Component&)>;

    std::string name;
    std::string kind;
    // The kind as the reference reads it ("array of node", "Button"), and what a value must
    // be beyond its kind ("a positive number"), one entry per check.
    std::string type;
    std::vector<std::string> checks;
    std::function<json(const Component&)> get;
    // Converts and checks a value without touching any component; null: read-only. A bad
    // value throws ValueError.
    std::function<Apply(const json&, const Resolver&)> prepare;
    // Prepares and applies at once; null: read-only.
    std::function<void(Component&, const json&, const Resolver&)> set;
    // Copies the value into a copy of the component; null when it is not copied.
    std::function<void(const Component&, Component&, const RefMap&)> copy;
    // Applying runs code beyond storing the value (a property's setter), which may reach past
    // the component: a scene applies such values only once the whole file is accepted.
    bool hasEffects = false;
    // Read (and set) through code rather than stored as it stands.
    bool isProperty = false;
};

enum class ArgKind { None, Bool, Int, Float, String, Object, Node, Enum };
// "bool", "object", ...; "" for None.
const char* argKindName(ArgKind kind);

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const json&, const Resolver&)> call;
    // Set instead of `call` for an operation of the object itself (GameObject.SetActive).
    std::function<void(GameObject&, const json&, const Resolver&)> onObject = {};
    // The argument as the reference reads it ("enumeration: Dog, Boy"); "" for none.
    std::string argType = {};
};

struct StaticInfo {
    std::string name;
    std::function<json()> get;
    std::function<void(const json&, const Resolver&)> set;
};

// Step hooks that a module outside the core delivers (contacts, pointer events). Each such
// module owns one slot, holding its table of hooks for the type (null: the type has none).
enum class HookSlot : size_t { Contacts, Pointer, Count };

// Picks a module's slot when a type is registered: a module with hooks overloads
// bindModuleHooks for its own slot, next to its hook table, and the overload is found for every
// type whose table is written where the module's header is seen.
template <HookSlot S>
struct HookSlotTag {};
struct TypeInfo;
template <HookSlot S, class T>
void bindModuleHooks(HookSlotTag<S>, T*, TypeInfo&) {}

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;  // null for static-only holders
    std::function<bool(const Component&)> isInstance;

    using Step = void (*)(Component&);
    Step onCreate = nullptr, onActivate = nullptr, onStart = nullptr, onPhysicsTick = nullptr, onTick = nullptr,
         onLateTick = nullptr, onDeactivate = nullptr, onDestroy = nullptr;
    std::array<const void*, size_t(HookSlot::Count)> moduleHooks{};

    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<StaticInfo> statics;
    // What a scene must hold for a component of the type beyond its values' kinds (an entry
    // for every level), one line per fault; asked by `puppy check`. Null: nothing more.
    std::function<std::vector<std::string>(const Component&)> sceneCheck;
    // Members beyond the field table (an animator's parameters, a clip player's clips).
    std::function<std::optional<json>(const Component&, std::string_view)> readMember;
    std::function<bool(Component&, std::string_view, const json&, const Resolver&)> writeMember;

    const FieldInfo* field(std::string_view n) const;
    const StaticInfo* findStatic(std::string_view n) const;
    bool hasOp(std::string_view n) const;
    // The overload of `n` that takes `arg` (null for none); nullptr when none fits.
    const OpInfo* findOp(std::string_view n, const json& arg) const;
    std::optional<json> read(const Component& c, std::string_view member) const;
    // The hooks a module keeps in `slot` for this type, or nullptr.
    template <class Hooks>
    const Hooks* hooks(HookSlot slot) const {
        return static_cast<const Hooks*>(moduleHooks[size_t(slot)]);
    }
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

// The live scene, for run-time values (scenario steps, event-list arguments).
const Resolver& sceneResolver();

// Calls operation `name` of `c` with `arg`; false when no overload fits (nothing is called).
bool callOperation(Component& c, std::string_view name, const json& arg, const Resolver& r = sceneResolver());

}  // namespace eng
