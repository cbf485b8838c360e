#include "platform/scene/SceneBuilder.h"

#include <algorithm>
#include <unordered_map>

namespace eng {

namespace {

// Deeper than any real scene; a limit keeps every walk over the tree off the stack's end.
constexpr int kMaxDepth = 128;

// Paths and asset names resolved over the scene being made, not the live one.
class NewSceneLookup final : public Resolver {
public:
    explicit NewSceneLookup(const BuiltScene& scene) : scene_(scene) {}

    GameObject* object(std::string_view path) const override {
        if (path.starts_with("template:")) {
            path.remove_prefix(9);
            auto slash = path.find('/');
            auto it = scene_.content.templates.find(std::string(path.substr(0, slash)));
            if (it == scene_.content.templates.end()) return nullptr;
            return slash == std::string_view::npos ? it->second : it->second->findPath(path.substr(slash + 1));
        }
        auto slash = path.find('/');
        auto it = firstRoots().find(path.substr(0, slash));
        if (it == firstRoots_.end()) return nullptr;
        return slash == std::string_view::npos ? it->second : it->second->findPath(path.substr(slash + 1));
    }

    std::shared_ptr<const Asset> asset(std::string_view kind, std::string_view name) const override {
        std::string key;
        key.reserve(kind.size() + 1 + name.size());
        key.append(kind).append(":").append(name);
        auto it = scene_.content.assets.find(key);
        return it == scene_.content.assets.end() ? nullptr : it->second;
    }

private:
    // The first root of each name, as at run time; made again whenever roots were added.
    const std::unordered_map<std::string_view, GameObject*>& firstRoots() const {
        if (indexed_ != scene_.roots.size()) {
            firstRoots_.clear();
            for (GameObject* r : scene_.roots) firstRoots_.emplace(r->name(), r);
            indexed_ = scene_.roots.size();
        }
        return firstRoots_;
    }

    const BuiltScene& scene_;
    mutable std::unordered_map<std::string_view, GameObject*> firstRoots_;
    mutable size_t indexed_ = 0;
};

}  // namespace

void discardBuiltScene(Engine& engine, BuiltScene& scene) {
    for (GameObject* r : scene.roots) engine.discard(*r);
    for (auto& [name, proto] : scene.content.templates) engine.discard(*proto);
    scene.roots.clear();
    scene.content.templates.clear();
}

SceneBuilder::SceneBuilder(Engine& engine, std::string file, std::string at)
    : engine_(engine), file_(std::move(file)), at_(std::move(at)), lookup_(std::make_unique<NewSceneLookup>(scene_)) {}

SceneBuilder::~SceneBuilder() = default;

std::string SceneBuilder::quoted(std::string_view s) { return describeJson(json(s)); }

void SceneBuilder::fault(const std::string& path, const std::string& message) {
    std::string where = at_ + path;
    faults_.push_back(where.empty() ? file_ + ": " + message : file_ + ": " + where + ": " + message);
    if (!gatherAll_) throw Refused{};
}

void SceneBuilder::allowKeys(const json& j, const std::string& path, std::initializer_list<std::string_view> keys) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
            fault(path + "/" + pointerToken(it.key()), "unknown key " + quoted(it.key()));
}

std::optional<BuiltScene> SceneBuilder::build(const json& scene, const std::string& defaultName) {
    try {
        if (!scene.is_object()) {
            fault("", "expected a scene {\"objects\": [...]}, got " + describeJson(scene));
        } else {
            readTopLevel(scene, defaultName);
            for (const auto& w : fieldWork_) setFields(w);
            readAssetsAfterObjects();
        }
    } catch (const Refused&) {
    } catch (const std::exception& e) {
        // Nothing the file says should get here; refuse rather than fall over.
        faults_.push_back(file_ + ": " + e.what());
    }
    fieldWork_.clear();
    afterObjects_.clear();
    sets_.clear();
    objectPaths_.clear();
    if (!faults_.empty()) {
        discardMade();
        return std::nullopt;
    }
    made_.clear();
    return std::move(scene_);
}

void SceneBuilder::discardMade() {
    for (GameObject* o : made_) engine_.discard(*o);
    made_.clear();
    scene_ = {};
}

void SceneBuilder::readTopLevel(const json& scene, const std::string& defaultName) {
    scene_.content.name = defaultName;
    for (auto it = scene.begin(); it != scene.end(); ++it) {
        const std::string& key = it.key();
        if (key == "name") {
            if (it->is_string())
                scene_.content.name = it->get<std::string>();
            else
                fault("/name", "expected a string, got " + describeJson(*it));
        } else if (key != "assets" && key != "templates" && key != "objects") {
            fault("/" + pointerToken(key), "unknown key " + quoted(key));
        }
    }
    if (auto a = scene.find("assets"); a != scene.end()) readAssets(*a);
    if (auto t = scene.find("templates"); t != scene.end()) readTemplates(*t);
    if (auto o = scene.find("objects"); o != scene.end())
        readObjects(*o);
    else
        fault("", "missing \"objects\"");
}

void SceneBuilder::readTemplates(const json& templates) {
    if (!templates.is_object()) {
        fault("/templates", "expected an object of templates by name, got " + describeJson(templates));
        return;
    }
    for (auto it = templates.begin(); it != templates.end(); ++it) {
        const std::string& path = objectPaths_.emplace_back("/templates/" + pointerToken(it.key()));
        if (it.key().find('/') != std::string::npos) {
            fault(path, "a template name cannot contain \"/\": " + quoted(it.key()));
            continue;
        }
        // A template's object may leave its name out: it is the template's.
        if (GameObject* o = makeObject(*it, path, nullptr, 0, &it.key())) scene_.content.templates[it.key()] = o;
    }
}

void SceneBuilder::readObjects(const json& objects) {
    if (!objects.is_array()) {
        fault("/objects", "expected an array of objects, got " + describeJson(objects));
        return;
    }
    for (size_t i = 0; i < objects.size(); ++i)
        if (GameObject* o =
                makeObject(objects[i], objectPaths_.emplace_back("/objects/" + std::to_string(i)), nullptr, 0, nullptr))
            scene_.roots.push_back(o);
}

GameObject* SceneBuilder::makeObject(const json& j, const std::string& path, GameObject* parent, int depth,
                                     const std::string* defaultName) {
    if (!j.is_object()) {
        fault(path, "expected a scene object, got " + describeJson(j));
        return nullptr;
    }
    if (depth > kMaxDepth) {
        fault(path, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    std::string name;
    auto n = j.find("name");
    if (n == j.end()) {
        if (!defaultName) {
            fault(path, "missing \"name\"");
            return nullptr;
        }
        name = *defaultName;
    } else if (!n->is_string()) {
        fault(path + "/name", "expected a string, got " + describeJson(*n));
        return nullptr;
    } else {
        name = n->get<std::string>();
        if (name.find('/') != std::string::npos) {
            fault(path + "/name", "a name cannot contain \"/\": " + quoted(name));
            return nullptr;
        }
    }

    GameObject* o = engine_.createDetached(std::move(name), parent);
    if (!parent) made_.push_back(o);
    const json* components = nullptr;
    const json* children = nullptr;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "components")
            components = &*it;
        else if (key == "children")
            children = &*it;
        else
            readObjectKey(*o, key, *it, path);
    }
    if (components) {
        if (!components->is_array())
            fault(path + "/components", "expected an array of components, got " + describeJson(*components));
        else
            for (size_t i = 0; i < components->size(); ++i) makeComponent(*o, (*components)[i], path, i);
    }
    if (children) {
        if (!children->is_array())
            fault(path + "/children", "expected an array of objects, got " + describeJson(*children));
        else
            for (size_t i = 0; i < children->size(); ++i)
                makeObject((*children)[i], objectPaths_.emplace_back(path + "/children/" + std::to_string(i)), o,
                           depth + 1, nullptr);
    }
    return o;
}

void SceneBuilder::readObjectKey(GameObject& o, const std::string& key, const json& v, const std::string& path) {
    if (key == "name") return;
    const Resolver& r = *lookup_;
    auto at = [&] { return path + "/" + pointerToken(key); };
    if (key == "tag") {
        attemptAt(at, [&] {
            std::string tag;
            ValueTraits<std::string>::fromJson(tag, v, r);
            o.setTag(std::move(tag));
        });
    } else if (key == "layer") {
        attemptAt(at, [&] {
            int layer = 0;
            ValueTraits<int>::fromJson(layer, v, r);
            if (layer < 0 || layer > 31) throw ValueError("expected a layer 0..31, got " + describeJson(v));
            o.setLayer(layer);
        });
    } else if (key == "active") {
        attemptAt(at, [&] {
            bool active = true;
            ValueTraits<bool>::fromJson(active, v, r);
            o.setActive(active);
        });
    } else if (key == "position" || key == "rotation" || key == "scale") {
        attemptAt(at, [&] {
            Vec3 value;
            ValueTraits<Vec3>::fromJson(value, v, r);
            if (key == "position")
                o.node().setLocalPosition(value);
            else if (key == "rotation")
                o.node().setLocalEulerAngles(value);
            else
                o.node().setLocalScale(value);
        });
    } else {
        fault(at(), "unknown key " + quoted(key));
    }
}

void SceneBuilder::makeComponent(GameObject& o, const json& j, const std::string& objectPath, size_t index) {
    auto at = [&](std::string_view key = {}) {
        std::string p = objectPath + "/components/" + std::to_string(index);
        return key.empty() ? p : p + "/" + pointerToken(key);
    };
    if (!j.is_object()) {
        fault(at(), "expected a component {\"type\": ...}, got " + describeJson(j));
        return;
    }
    auto t = j.find("type");
    if (t == j.end()) {
        fault(at(), "missing \"type\"");
        return;
    }
    if (!t->is_string()) {
        fault(at("type"), "expected a string, got " + describeJson(*t));
        return;
    }
    const std::string& typeName = t->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    if (!type) {
        fault(at("type"), "unknown component type " + quoted(typeName));
        return;
    }
    if (!type->create) {
        fault(at("type"), quoted(typeName) + " is not a component type");
        return;
    }
    // Names are checked now, values set once every object exists.
    const size_t first = sets_.size();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        const FieldInfo* f = type->field(key);
        if (f && !f->set)
            fault(at(key), type->name + "." + key + " cannot be set");
        else if (!f && !type->writeMember)
            fault(at(key), type->name + " has no field " + quoted(key));
        else
            sets_.push_back({f ? size_t(f - type->fields.data()) : type->fields.size(), &key, &*it});
    }
    // In the order of the field table, not of the file: a property that leans on another
    // (a slider's value on its range) is declared after it.
    std::stable_sort(sets_.begin() + long(first), sets_.end(),
                     [](const FieldSet& a, const FieldSet& b) { return a.field < b.field; });
    Component* c = nullptr;
    attemptAt([&] { return at(); }, [&] { c = engine_.addComponent(o, *type); });
    if (c && sets_.size() > first)
        fieldWork_.push_back({c, &objectPath, index, first, sets_.size() - first});
    else
        sets_.resize(first);
}

void SceneBuilder::setFields(const FieldWork& work) {
    Component& c = *work.component;
    const TypeInfo& type = c.type();
    for (size_t i = work.first; i < work.first + work.count; ++i) {
        const FieldSet& s = sets_[i];
        attemptAt(
            [&] {
                return *work.objectPath + "/components/" + std::to_string(work.componentIndex) + "/" +
                       pointerToken(*s.key);
            },
            [&] {
                if (s.field < type.fields.size())
                    type.fields[s.field].set(c, *s.value, *lookup_);
                else if (!type.writeMember(c, *s.key, *s.value, *lookup_))
                    throw ValueError(type.name + " has no field " + quoted(*s.key));
            });
    }
}

}  // namespace eng
