#pragma once
// Makes a scene's objects, components, templates and assets from its JSON, detached from the
// live scene. Two passes: every object and component first, so that a path may name any
// object of the new scene (one further down the file too); then every field value.
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/AssetKinds.h"
#include "platform/core/Engine.h"

namespace eng {

// A scene made from its file and not yet live: Engine::replaceScene takes it.
struct BuiltScene {
    std::vector<GameObject*> roots;
    SceneContent content;
};

// Frees what a built scene holds without any step of it running.
void discardBuiltScene(Engine& engine, BuiltScene& scene);

class SceneBuilder {
public:
    // `file` names the file in messages; `at` is the JSON path of the scene within it
    // ("" when the scene is the whole file).
    SceneBuilder(Engine& engine, std::string file, std::string at = {});
    ~SceneBuilder();

    // Check mode: go on after a fault and gather every one.
    void gatherAll() { gatherAll_ = true; }
    // The scene, or nothing when it was refused (then every object made is freed again).
    std::optional<BuiltScene> build(const nlohmann::json& scene, const std::string& defaultName);
    // "file: /json/path: message", in the order found.
    const std::vector<std::string>& faults() const { return faults_; }

private:
    using json = nlohmann::json;
    struct Refused {};
    // One value to set in the second pass.
    struct FieldSet {
        size_t field;  // in the type's field table; past its end, a member beyond the table
        const std::string* key;
        const json* value;
    };
    struct FieldWork {
        Component* component;
        const std::string* objectPath;
        size_t componentIndex;
        size_t first, count;  // its values in sets_
    };
    class AssetContext;  // what the asset readers see of the builder
    // Records a fault; outside check mode it ends the build.
    void fault(const std::string& path, const std::string& message);
    // Runs `fn`; a ValueError (or any failure) becomes a fault at `where()` (made only then)
    // plus the error's own `where`.
    template <class W, class F>
    bool attemptAt(W&& where, F&& fn);
    template <class F>
    bool attempt(const std::string& path, F&& fn) {
        return attemptAt([&] { return path; }, std::forward<F>(fn));
    }

    void readTopLevel(const json& scene, const std::string& defaultName);
    void readAssets(const json& assets);
    void readTemplates(const json& templates);
    void readObjects(const json& objects);
    GameObject* makeObject(const json& j, const std::string& path, GameObject* parent, int depth,
                           const std::string* defaultName);
    void readObjectKey(GameObject& o, const std::string& key, const json& value, const std::string& path);
    void makeComponent(GameObject& o, const json& j, const std::string& objectPath, size_t index);
    void setFields(const FieldWork& work);
    void readAssetsAfterObjects();
    void discardMade();
    // Faults every key of `j` that is not one of `keys`.
    void allowKeys(const json& j, const std::string& path, std::initializer_list<std::string_view> keys);
    static std::string quoted(std::string_view s);

    Engine& engine_;
    std::string file_, at_;
    bool gatherAll_ = false;
    std::vector<std::string> faults_;
    BuiltScene scene_;
    std::vector<GameObject*> made_;  // roots and template prototypes
    std::vector<FieldWork> fieldWork_;
    std::vector<std::function<void(AssetReading&)>> afterObjects_;  // asset values that name objects
    std::vector<FieldSet> sets_;
    std::deque<std::string> objectPaths_;  // every object's JSON path, at addresses that stay
    std::unique_ptr<Resolver> lookup_;     // over the new scene, from the second pass on
};

template <class W, class F>
bool SceneBuilder::attemptAt(W&& where, F&& fn) {
    try {
        fn();
        return true;
    } catch (const ValueError& e) {
        fault(where() + e.where, e.what());
    } catch (const std::exception& e) {
        fault(where(), e.what());
    }
    return false;
}

}  // namespace eng
