#pragma once
// Makes a scene's objects, components, templates and assets from its JSON, detached from the
// live scene. Two passes: every object and component first, so that a path may name any
// object of the new scene (one further down the file too); then every field value.
// It reads the parsed document in place; only a value handed to a field table (and the small
// "assets" part) is copied into the tables' JSON type.
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/AssetKinds.h"
#include "platform/core/Engine.h"
#include "platform/core/ValueTraits.h"

namespace simdjson::dom {
class element;
class object;
}  // namespace simdjson::dom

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

    // Where the files the scene names are found; by default the folder of `file`.
    void setFileDir(std::string dir);
    // Check mode: go on after a fault and gather every one.
    void gatherAll() { gatherAll_ = true; }
    // The scene, or nothing when it was refused (then every object made is freed again).
    // `scene` is the root of a document parsed by parseSceneJson, which stays alive meanwhile.
    std::optional<BuiltScene> buildDocument(const simdjson::dom::element& scene, const std::string& defaultName);
    // The same for a scene held as JSON values (one written inline in a scenario).
    std::optional<BuiltScene> build(const nlohmann::json& scene, const std::string& defaultName);
    // "file: /json/path: message", in the order found.
    const std::vector<std::string>& faults() const { return faults_; }

private:
    using json = nlohmann::json;
    using Element = simdjson::dom::element;
    struct Refused {};
    // One value to set in the second pass, and a component's run of them (kept out of this header
    // with the parser's types).
    struct FieldSet;
    struct FieldWork;
    // A checked value whose setter runs once the whole file is accepted.
    struct Effect {
        Component* component;
        FieldInfo::Apply apply;
        std::string path;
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

    void readTopLevel(const simdjson::dom::object& scene, const std::string& defaultName);
    void readAssets(const json& assets);
    void readTemplates(const Element& templates);
    void readObjects(const Element& objects);
    // `place` is the object's in places_.
    GameObject* makeObject(const Element& j, size_t place, GameObject* parent, const std::string* defaultName);
    void readObjectKey(GameObject& o, std::string_view key, const Element& value, size_t place);
    void makeComponent(GameObject& o, const Element& j, size_t place, size_t index);
    // The JSON path of the object at `place` ("/objects/3/children/0").
    std::string pathOf(size_t place) const;
    // Adds a value to the run of the component's values that starts at sets_[first].
    void addFieldSet(const FieldSet& set, size_t first);
    void setFields(const FieldWork& work);
    // Sets the value, or keeps it for later when its setter has effects. `value` is the field's
    // room for the value in the tables' JSON.
    void setField(const FieldWork& work, const FieldSet& s, json& value);
    // The JSON path of the value ("/objects/3/components/0/speed").
    std::string fieldPath(const FieldWork& work, const FieldSet& s) const;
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
    std::vector<Effect> effects_;
    std::vector<FieldSet> sets_;
    // Where each object sits in the file, its JSON path made from this only for a message.
    struct Place {
        size_t parent;                  // in places_; kNoParent for a root or a template
        size_t index;                   // in "objects" or its parent's "children"
        std::string_view templateName;  // a template's own object: its name
        bool isTemplate = false;
    };
    static constexpr size_t kNoParent = size_t(-1);
    std::vector<Place> places_;
    std::unique_ptr<Resolver> lookup_;  // over the new scene, from the second pass on
    json assets_;                       // the file's "assets", which the asset readers point into
    // Copies of values from the document, reused from one object to the next (by type, then
    // field table entry, the last for members beyond the table; one for an object's vectors).
    std::unordered_map<const TypeInfo*, std::vector<json>> fieldValues_;
    std::unordered_map<std::string_view, const TypeInfo*> types_;  // by the names in the document
    json vectorValue_;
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
