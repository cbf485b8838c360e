#include "platform/scene/SceneBuilder.h"

#include <algorithm>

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
        std::string_view head = path.substr(0, slash);
        // The first root of that name, as at run time.
        for (GameObject* r : scene_.roots)
            if (r->name() == head) return slash == std::string_view::npos ? r : r->findPath(path.substr(slash + 1));
        return nullptr;
    }

    std::shared_ptr<const Asset> asset(std::string_view kind, std::string_view name) const override {
        std::string key;
        key.reserve(kind.size() + 1 + name.size());
        key.append(kind).append(":").append(name);
        auto it = scene_.content.assets.find(key);
        return it == scene_.content.assets.end() ? nullptr : it->second;
    }

private:
    const BuiltScene& scene_;
};

}  // namespace

std::string pointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char ch : key) {
        if (ch == '~') out += "~0";
        else if (ch == '/') out += "~1";
        else out += ch;
    }
    return out;
}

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
            for (const auto& w : trackWork_) fillTimeline(w);
        }
    } catch (const Refused&) {
    } catch (const std::exception& e) {
        // Nothing the file says should get here; refuse rather than fall over.
        faults_.push_back(file_ + ": " + e.what());
    }
    fieldWork_.clear();
    trackWork_.clear();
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
            if (it->is_string()) scene_.content.name = it->get<std::string>();
            else fault("/name", "expected a string, got " + describeJson(*it));
        } else if (key != "assets" && key != "templates" && key != "objects") {
            fault("/" + pointerToken(key), "unknown key " + quoted(key));
        }
    }
    if (auto a = scene.find("assets"); a != scene.end()) readAssets(*a);
    if (auto t = scene.find("templates"); t != scene.end()) readTemplates(*t);
    if (auto o = scene.find("objects"); o != scene.end()) readObjects(*o);
    else fault("", "missing \"objects\"");
}

void SceneBuilder::readTemplates(const json& templates) {
    if (!templates.is_object()) {
        fault("/templates", "expected an object of templates by name, got " + describeJson(templates));
        return;
    }
    for (auto it = templates.begin(); it != templates.end(); ++it) {
        std::string path = "/templates/" + pointerToken(it.key());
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
        if (GameObject* o = makeObject(objects[i], "/objects/" + std::to_string(i), nullptr, 0, nullptr))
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
    for (auto it = j.begin(); it != j.end(); ++it) readObjectKey(*o, it.key(), *it, path);

    if (auto c = j.find("components"); c != j.end()) {
        if (!c->is_array()) fault(path + "/components", "expected an array of components, got " + describeJson(*c));
        else
            for (size_t i = 0; i < c->size(); ++i) makeComponent(*o, (*c)[i], path + "/components/" + std::to_string(i));
    }
    if (auto ch = j.find("children"); ch != j.end()) {
        if (!ch->is_array()) fault(path + "/children", "expected an array of objects, got " + describeJson(*ch));
        else
            for (size_t i = 0; i < ch->size(); ++i)
                makeObject((*ch)[i], path + "/children/" + std::to_string(i), o, depth + 1, nullptr);
    }
    return o;
}

void SceneBuilder::readObjectKey(GameObject& o, const std::string& key, const json& v, const std::string& path) {
    if (key == "name" || key == "components" || key == "children") return;
    const Resolver& r = *lookup_;
    if (key == "tag") {
        attempt(path, &key, [&] {
            std::string tag;
            ValueTraits<std::string>::fromJson(tag, v, r);
            o.setTag(std::move(tag));
        });
    } else if (key == "layer") {
        attempt(path, &key, [&] {
            int layer = 0;
            ValueTraits<int>::fromJson(layer, v, r);
            if (layer < 0 || layer > 31) throw ValueError("expected a layer 0..31, got " + describeJson(v));
            o.setLayer(layer);
        });
    } else if (key == "active") {
        attempt(path, &key, [&] {
            bool active = true;
            ValueTraits<bool>::fromJson(active, v, r);
            o.setActive(active);
        });
    } else if (key == "position" || key == "rotation" || key == "scale") {
        attempt(path, &key, [&] {
            Vec3 value;
            ValueTraits<Vec3>::fromJson(value, v, r);
            if (key == "position") o.node().setLocalPosition(value);
            else if (key == "rotation") o.node().setLocalEulerAngles(value);
            else o.node().setLocalScale(value);
        });
    } else {
        fault(path + "/" + pointerToken(key), "unknown key " + quoted(key));
    }
}

void SceneBuilder::makeComponent(GameObject& o, const json& j, const std::string& path) {
    if (!j.is_object()) {
        fault(path, "expected a component {\"type\": ...}, got " + describeJson(j));
        return;
    }
    auto t = j.find("type");
    if (t == j.end()) {
        fault(path, "missing \"type\"");
        return;
    }
    if (!t->is_string()) {
        fault(path + "/type", "expected a string, got " + describeJson(*t));
        return;
    }
    const std::string& typeName = t->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    if (!type) {
        fault(path + "/type", "unknown component type " + quoted(typeName));
        return;
    }
    if (!type->create) {
        fault(path + "/type", quoted(typeName) + " is not a component type");
        return;
    }
    // Names are checked now, values once every object exists.
    bool anyValues = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "type") continue;
        const FieldInfo* f = type->field(it.key());
        if (f && !f->set) fault(path + "/" + pointerToken(it.key()), type->name + "." + it.key() + " cannot be set");
        else if (!f && !type->writeMember)
            fault(path + "/" + pointerToken(it.key()), type->name + " has no field " + quoted(it.key()));
        else anyValues = true;
    }
    Component* c = nullptr;
    attempt(path, [&] { c = engine_.addComponent(o, *type); });
    if (c && anyValues) fieldWork_.push_back({c, &j, path});
}

void SceneBuilder::setFields(const FieldWork& work) {
    const TypeInfo& type = work.component->type();
    const size_t fieldCount = type.fields.size();
    // In the order of the field table, not of the file: a property that leans on another
    // (a slider's value on its range) is declared after it.
    std::vector<std::pair<size_t, json::const_iterator>> order;
    for (auto it = work.values->begin(); it != work.values->end(); ++it) {
        if (it.key() == "type") continue;
        const FieldInfo* f = type.field(it.key());
        if (f ? !f->set : !type.writeMember) continue;  // faulted in the first pass
        order.emplace_back(f ? size_t(f - type.fields.data()) : fieldCount, it);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, it] : order) {
        const std::string& key = it.key();
        attempt(work.path, &key, [&, index = index, it = it] {
            if (index < fieldCount) type.fields[index].set(*work.component, *it, *lookup_);
            else if (!type.writeMember(*work.component, key, *it, *lookup_))
                throw ValueError(type.name + " has no field " + quoted(key));
        });
    }
}

}  // namespace eng
