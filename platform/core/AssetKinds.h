#pragma once
// The kinds of asset a scene file declares under "assets", each registered from a static
// initialiser by the module that owns it: its section ("clips"), its kind (fields name an
// asset "clip:<name>") and how to read one from its JSON. The scene builder looks them up.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/ValueTraits.h"

namespace eng {

// What a reader may do with the scene file it reads from; every path is a JSON path within it.
class AssetReading {
public:
    using json = nlohmann::json;

    virtual const Resolver& resolver() const = 0;
    // Outside check mode, the first fault ends the build.
    virtual void fault(const std::string& path, const std::string& message) = 0;
    // Runs `read`; a ValueError (or any failure) becomes a fault at `path` plus the error's own.
    virtual bool attempt(const std::string& path, const std::function<void()>& read) = 0;
    // Faults every key of `j` that is not one of `keys`.
    virtual void allowKeys(const json& j, const std::string& path, std::initializer_list<std::string_view> keys) = 0;
    // Runs `read` once every object of the scene exists, for values that name objects.
    virtual void afterObjects(std::function<void(AssetReading&)> read) = 0;

    // True when `j` is an object; else faults "expected <shape>".
    bool expectObject(const json& j, const std::string& path, const char* shape);
    // A length of time in seconds, at least 0.
    template <class T>
    void readLength(T& out, const json& j) {
        ValueTraits<T>::fromJson(out, j, resolver());
        if (out < 0) throw ValueError("expected a length of time, at least 0, got " + describeJson(j));
    }

protected:
    ~AssetReading() = default;
};

// The reader of a kind that holds nothing but its name: its JSON is an empty object.
template <class A>
std::shared_ptr<Asset> readNameOnly(AssetReading& in, const nlohmann::json& j, const std::string& path) {
    if (in.expectObject(j, path, "an object {}")) in.allowKeys(j, path, {});
    return std::make_shared<A>();
}

struct AssetKind {
    std::string_view section, kind;
    int listed;  // where it stands when a message lists every kind
    // Always returns the asset, empty where the JSON was at fault.
    std::shared_ptr<Asset> (*read)(AssetReading& in, const nlohmann::json& j, const std::string& path);
};

class AssetKinds {
public:
    static bool add(const AssetKind& kind);
    // The kind of that section name, or null.
    static const AssetKind* find(std::string_view section);
    // Every section name in listed order: "clips, materials, ...".
    static std::string sections();
};

}  // namespace eng

// Registers a kind from the module's own source file, once per program.
#define ENG_ASSET_KIND(id, ...) \
    static const bool eng_asset_kind_##id [[maybe_unused]] = ::eng::AssetKinds::add(::eng::AssetKind{__VA_ARGS__})
