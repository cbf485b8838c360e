/*
 * Turns a scene document into detached objects, templates and assets, or into a list of faults.
 * Assets are read first, then templates, then objects; makeComponent checks field names and queues
 * their values in sets_ and fieldWork_. The queued values are set once every object exists, so a
 * field may name an object further down the file. Setters marked as having effects wait in
 * effects_ until no fault is left to find. Any fault discards all the objects made, and the first
 * one ends the build unless gatherAll_ is set.
 */
#include "platform/scene/SceneBuilder.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <unordered_map>

#include <simdjson.h>

#include "platform/scene/SceneFile.h"

namespace eng {

namespace {

using Element = simdjson::dom::element;
using simdjson::dom::element_type;

// The element as an array or object, which the caller has checked it is.
simdjson::dom::array arrayOf(const Element& e) { return simdjson::dom::array(e); }
simdjson::dom::object objectOf(const Element& e) { return simdjson::dom::object(e); }

// The tables' JSON value of a parsed one; the parser bounded its depth.
json toJson(const Element& e) {
    switch (e.type()) {
        case element_type::ARRAY: {
            json a = json::array();
            for (Element v : arrayOf(e)) a.push_back(toJson(v));
            return a;
        }
        case element_type::OBJECT: {
            json o = json::object();
            for (auto [k, v] : objectOf(e)) o[std::string(k)] = toJson(v);
            return o;
        }
        case element_type::INT64:
            // The value_unsafe calls skip the error check; the switch has already settled that the
            // getter fits the type.
            return e.get_int64().value_unsafe();
        case element_type::UINT64:
            return e.get_uint64().value_unsafe();
        case element_type::DOUBLE:
            return e.get_double().value_unsafe();
        case element_type::STRING:
            return e.get_string().value_unsafe();
        case element_type::BOOL:
            return e.get_bool().value_unsafe();
        case element_type::NULL_VALUE:
            break;
    }
    return nullptr;
}

// "an object", "5", "\"fast\"" for messages, without copying a large value.
std::string describe(const Element& e) {
    if (e.is_object()) return "an object";
    if (e.is_array()) return "an array";
    return describeJson(toJson(e));
}

// An object's members in the file's order. No key comes twice: parseSceneJson refuses a
// document that writes one twice.
class Members {
public:
    struct Member {
        std::string_view key;
        Element value;
    };

    explicit Members(const simdjson::dom::object& o) {
        for (auto [k, v] : o) {
            // On the 17th member the sixteen held so far move to many_, which from then on holds
            // them all in order, so a walk needs just one of the two.
            if (count_ == few_.size()) many_.assign(few_.begin(), few_.end());
            if (count_ < few_.size())
                few_[count_] = {k, v};
            else
                many_.push_back({k, v});
            ++count_;
        }
    }

    const Member* begin() const { return many_.empty() ? few_.data() : many_.data(); }
    const Member* end() const { return begin() + count_; }
    size_t size() const { return count_; }
    // Looks through the members in turn. The element found is a handle into the parsed document,
    // good only while its parser lives.
    std::optional<Element> find(std::string_view key) const {
        for (const Member& m : *this)
            if (m.key == key) return m.value;
        return std::nullopt;
    }

private:
    std::array<Member, 16> few_;
    std::vector<Member> many_;  // when there are more
    size_t count_ = 0;
};

// Writes `e` over `out`, reusing the room `out` holds from a value of the same shape before:
// the same field of the next object most often takes a value like the last one's.
void copyInto(json& out, const Element& e) {
    switch (e.type()) {
        case element_type::ARRAY: {
            // get_ref throws on a value of another type, so anything else becomes an array first.
            if (!out.is_array()) out = json::array();
            auto& a = out.get_ref<json::array_t&>();
            size_t n = 0;
            for (Element v : arrayOf(e)) {
                // Writes over the elements already there and adds what is lacking: [1, 2, 3] over
                // [7, 8] reuses two and appends one.
                if (n == a.size()) a.emplace_back();
                copyInto(a[n++], v);
            }
            // Cuts off what a longer array left behind.
            a.resize(n);
            return;
        }
        case element_type::OBJECT: {
            const Members members(objectOf(e));
            // With equal sizes and no key twice, finding every key means the two key sets are the
            // same, and each slot can be written in place.
            if (out.is_object() && out.size() == members.size()) {
                auto& o = out.get_ref<json::object_t&>();
                bool sameKeys = true;
                for (auto m = members.begin(); sameKeys && m != members.end(); ++m) {
                    auto slot = o.find(m->key);
                    sameKeys = slot != o.end();
                    if (sameKeys) copyInto(slot->second, m->value);
                }
                // When a key was missing, some slots may already be overwritten; that does not
                // matter, as the whole value is replaced below.
                if (sameKeys) return;
            }
            out = toJson(e);
            return;
        }
        case element_type::STRING:
            if (out.is_string())
                out.get_ref<std::string&>().assign(e.get_string().value_unsafe());
            else
                out = e.get_string().value_unsafe();
            return;
        default:
            out = toJson(e);
    }
}

// Paths and asset names resolved over the scene being made, not the live one.
class NewSceneLookup final : public Resolver {
public:
    NewSceneLookup(const BuiltScene& scene, std::string fileDir) : scene_(scene), fileDir_(std::move(fileDir)) {}
    void setFileDir(std::string dir) { fileDir_ = std::move(dir); }
    std::string fileDir() const override { return fileDir_; }

    GameObject* object(std::string_view path) const override {
        // "template:Door/Handle" loses its nine-character prefix, finds the template "Door" and
        // follows "Handle" from there.
        if (path.starts_with("template:")) {
            path.remove_prefix(9);
            auto slash = path.find('/');
            auto it = scene_.content.templates.find(std::string(path.substr(0, slash)));
            if (it == scene_.content.templates.end()) return nullptr;
            return slash == std::string_view::npos ? it->second : it->second->findPath(path.substr(slash + 1));
        }
        // Without a slash this is npos, so substr takes the whole path and the root itself is the
        // answer.
        auto slash = path.find('/');
        auto it = firstRoots().find(path.substr(0, slash));
        if (it == firstRoots_.end()) return nullptr;
        return slash == std::string_view::npos ? it->second : it->second->findPath(path.substr(slash + 1));
    }

    std::shared_ptr<const Asset> asset(std::string_view kind, std::string_view name) const override {
        // Assets are stored under kind and name joined by a colon, as in "material:red".
        std::string key;
        key.reserve(kind.size() + 1 + name.size());
        key.append(kind).append(":").append(name);
        auto it = scene_.content.assets.find(key);
        return it == scene_.content.assets.end() ? nullptr : it->second;
    }

private:
    // The first root of each name, as at run time; made again whenever roots were added.
    const std::unordered_map<std::string_view, GameObject*>& firstRoots() const {
        // Roots are only added while the objects are read, so a changed count is enough to show
        // that the index is out of date.
        if (indexed_ != scene_.roots.size()) {
            firstRoots_.clear();
            // emplace leaves an entry that is there alone, so the first root of a name wins.
            for (GameObject* r : scene_.roots) firstRoots_.emplace(r->name(), r);
            indexed_ = scene_.roots.size();
        }
        return firstRoots_;
    }

    // A reference, so lookups see templates, roots and assets as they are added.
    const BuiltScene& scene_;
    std::string fileDir_;
    mutable std::unordered_map<std::string_view, GameObject*> firstRoots_;
    mutable size_t indexed_ = 0;
};

}  // namespace

struct SceneBuilder::FieldSet {
    size_t field;          // in the type's field table; past its end, a member beyond the table
    std::string_view key;  // in the parsed document
    Element value;
};
struct SceneBuilder::FieldWork {
    Component* component;
    size_t objectPlace;  // in places_
    size_t componentIndex;
    // A range of indices, not pointers, since sets_ may move its memory as it grows.
    size_t first, count;  // its values in sets_
};

// For a built scene that will not be used. Clearing the lists leaves no pointers to the discarded
// objects, so a second call finds nothing to do.
void discardBuiltScene(Engine& engine, BuiltScene& scene) {
    for (GameObject* r : scene.roots) engine.discard(*r);
    for (auto& [name, proto] : scene.content.templates) engine.discard(*proto);
    scene.roots.clear();
    scene.content.templates.clear();
}

SceneBuilder::SceneBuilder(Engine& engine, std::string file, std::string at)
    : engine_(engine), file_(std::move(file)), at_(std::move(at)) {
    std::string dir = std::filesystem::path(file_).parent_path().string();
    // "maps/level.json" looks for files in "maps"; a bare "level.json" has no parent folder and
    // uses ".".
    lookup_ = std::make_unique<NewSceneLookup>(scene_, dir.empty() ? "." : dir);
}

// The cast relies on the constructor having made lookup_ a NewSceneLookup.
void SceneBuilder::setFileDir(std::string dir) { static_cast<NewSceneLookup&>(*lookup_).setFileDir(std::move(dir)); }

// Written here, where FieldSet and FieldWork are complete, because destroying lists of them needs
// the full types.
SceneBuilder::~SceneBuilder() = default;

std::string SceneBuilder::quoted(std::string_view s) { return describeJson(json(s)); }

// Records a line such as "level.json: /objects/2/name: expected a string, got 5", then throws
// Refused unless gatherAll_ is set. When it is set this returns, so a caller must itself skip what
// it cannot use.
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
    // Read as a file's text is, so that both take one way through the builder.
    simdjson::dom::parser parser;
    Element root;
    std::optional<JsonFault> refused;
    try {
        refused = parseSceneJson(scene.dump(), parser, root);
    } catch (const std::exception& e) {
        // dump throws on text that is not valid UTF-8, for one; that becomes a fault like those of
        // the parser.
        refused = JsonFault{{}, e.what()};
    }
    // `root` points into the parser's memory, so the whole build has to happen before `parser`
    // goes out of scope.
    if (!refused) return buildDocument(root, defaultName);
    // The fault is recorded before fault throws, so there is nothing left to do with the
    // exception.
    try {
        fault(refused->at, refused->message);
    } catch (const Refused&) {
    }
    return std::nullopt;
}

std::optional<BuiltScene> SceneBuilder::buildDocument(const Element& scene, const std::string& defaultName) {
    try {
        if (!scene.is_object()) {
            fault("", "expected a scene {\"objects\": [...]}, got " + describe(scene));
        } else {
            readTopLevel(objectOf(scene), defaultName);
            for (const auto& w : fieldWork_) setFields(w);
            readAssetsAfterObjects();
            // Setters that may reach past the new objects (the store) wait for the whole file.
            if (faults_.empty())
                for (auto& e : effects_) attempt(e.path, [&] { e.apply(*e.component); });
        }
    } catch (const Refused&) {
    } catch (const std::exception& e) {
        // Nothing the file says should get here; refuse rather than fall over.
        faults_.push_back(file_ + ": " + e.what());
    }
    // These lists hold views into the parsed document and pointers to the new components, so they
    // are emptied before either can go away.
    fieldWork_.clear();
    afterObjects_.clear();
    effects_.clear();
    sets_.clear();
    places_.clear();
    types_.clear();
    assets_ = json();
    if (!faults_.empty()) {
        discardMade();
        return std::nullopt;
    }
    // Hands the objects over: the builder forgets them, and from here discardBuiltScene is what
    // gives them back.
    made_.clear();
    return std::move(scene_);
}

// Goes by made_ and not by scene_, because an object enters made_ as soon as it is created, while
// a fault halfway through it keeps it out of the roots and templates.
void SceneBuilder::discardMade() {
    for (GameObject* o : made_) engine_.discard(*o);
    made_.clear();
    scene_ = {};
}

void SceneBuilder::readTopLevel(const simdjson::dom::object& scene, const std::string& defaultName) {
    // Stands unless the scene has a "name" of its own.
    scene_.content.name = defaultName;
    const Members members(scene);
    for (const auto& [key, value] : members) {
        if (key == "name") {
            if (value.is_string())
                scene_.content.name = std::string(value.get_string().value_unsafe());
            else
                fault("/name", "expected a string, got " + describe(value));
        } else if (key != "assets" && key != "templates" && key != "objects") {
            fault("/" + pointerToken(key), "unknown key " + quoted(key));
        }
    }
    // The sections are read in this order whatever order the file has, so templates and objects
    // come after the assets.
    if (auto a = members.find("assets")) {
        // Small, and read by the asset kinds' own code in the tables' JSON.
        assets_ = toJson(*a);
        readAssets(assets_);
    }
    if (auto t = members.find("templates")) readTemplates(*t);
    if (auto o = members.find("objects"))
        readObjects(*o);
    else
        fault("", "missing \"objects\"");
}

void SceneBuilder::readTemplates(const Element& templates) {
    if (!templates.is_object()) {
        fault("/templates", "expected an object of templates by name, got " + describe(templates));
        return;
    }
    for (const auto& [key, value] : Members(objectOf(templates))) {
        // Noted before anything can fail, so that a fault has a place to name.
        places_.push_back({kNoParent, 0, key, true});
        std::string name(key);
        // A slash ends the template's name in a path such as "template:Door/Handle", so a name
        // holding one could not be looked up.
        if (name.find('/') != std::string::npos) {
            fault(pathOf(places_.size() - 1), "a template name cannot contain \"/\": " + quoted(name));
            continue;
        }
        // A template's object may leave its name out: it is the template's.
        if (GameObject* o = makeObject(value, places_.size() - 1, nullptr, &name)) scene_.content.templates[name] = o;
    }
}

void SceneBuilder::readObjects(const Element& objects) {
    if (!objects.is_array()) {
        fault("/objects", "expected an array of objects, got " + describe(objects));
        return;
    }
    size_t i = 0;
    for (Element o : arrayOf(objects)) {
        // The index also counts entries that turn out bad, so the path in a message matches the
        // position in the file.
        places_.push_back({kNoParent, i++, {}, false});
        if (GameObject* made = makeObject(o, places_.size() - 1, nullptr, nullptr)) scene_.roots.push_back(made);
    }
}

// Paths are put together from places_ when asked for, not stored as text. A place with index 1
// whose parent is the object at index 3 gives "/objects/3/children/1".
std::string SceneBuilder::pathOf(size_t place) const {
    const Place& p = places_[place];
    if (p.parent != kNoParent) return pathOf(p.parent) + "/children/" + std::to_string(p.index);
    if (p.isTemplate) return "/templates/" + pointerToken(p.templateName);
    return "/objects/" + std::to_string(p.index);
}

// Creates the object, applies its own keys, then adds components and children, calling itself for
// each child. Returns null, with nothing created, when the value is no object or its name is
// missing or bad; faults after that leave the object standing. `defaultName` serves templates,
// which may leave the name out.
GameObject* SceneBuilder::makeObject(const Element& j, size_t place, GameObject* parent,
                                     const std::string* defaultName) {
    auto path = [&] { return pathOf(place); };
    if (!j.is_object()) {
        fault(path(), "expected a scene object, got " + describe(j));
        return nullptr;
    }
    const Members fields(objectOf(j));
    std::string name;
    auto n = fields.find("name");
    if (!n) {
        if (!defaultName) {
            fault(path(), "missing \"name\"");
            return nullptr;
        }
        name = *defaultName;
    } else if (!n->is_string()) {
        fault(path() + "/name", "expected a string, got " + describe(*n));
        return nullptr;
    } else {
        name = std::string(n->get_string().value_unsafe());
        // Object paths are split at slashes, so such a name could not be found.
        if (name.find('/') != std::string::npos) {
            fault(path() + "/name", "a name cannot contain \"/\": " + quoted(name));
            return nullptr;
        }
    }

    GameObject* o = engine_.createDetached(std::move(name), parent);
    // Children are not listed: discardMade relies on a discarded object taking its children along.
    if (!parent) made_.push_back(o);
    // Held back so that the object's other keys are applied first, wherever they stand in the
    // file.
    std::optional<Element> components, children;
    for (const auto& [key, value] : fields) {
        if (key == "components")
            components = value;
        else if (key == "children")
            children = value;
        else
            readObjectKey(*o, key, value, place);
    }
    if (components) {
        if (!components->is_array()) {
            fault(path() + "/components", "expected an array of components, got " + describe(*components));
        } else {
            size_t i = 0;
            for (Element c : arrayOf(*components)) makeComponent(*o, c, place, i++);
        }
    }
    if (children) {
        if (!children->is_array()) {
            fault(path() + "/children", "expected an array of objects, got " + describe(*children));
        } else {
            size_t i = 0;
            for (Element c : arrayOf(*children)) {
                // Children get an index into places_, not a reference, because the list can grow
                // and move during the recursion.
                places_.push_back({place, i++, {}, false});
                makeObject(c, places_.size() - 1, o, nullptr);
            }
        }
    }
    return o;
}

void SceneBuilder::readObjectKey(GameObject& o, std::string_view key, const Element& value, size_t place) {
    // makeObject has read it already.
    if (key == "name") return;
    const Resolver& r = *lookup_;
    auto at = [&] { return pathOf(place) + "/" + pointerToken(key); };
    if (key == "tag") {
        attemptAt(at, [&] {
            std::string tag;
            // A string is taken straight from the document; other values go by way of JSON to
            // ValueTraits, which decides on them.
            if (value.is_string())
                tag = value.get_string().value_unsafe();
            else
                ValueTraits<std::string>::fromJson(tag, toJson(value), r);
            o.setTag(std::move(tag));
        });
    } else if (key == "layer") {
        attemptAt(at, [&] {
            json v = toJson(value);
            int layer = 0;
            ValueTraits<int>::fromJson(layer, v, r);
            if (layer < 0 || layer > 31) throw ValueError("expected a layer 0..31, got " + describeJson(v));
            o.setLayer(layer);
        });
    } else if (key == "active") {
        attemptAt(at, [&] {
            bool active = true;
            ValueTraits<bool>::fromJson(active, toJson(value), r);
            o.setActive(active);
        });
    } else if (key == "position" || key == "rotation" || key == "scale") {
        attemptAt(at, [&] {
            Vec3 v;
            // vectorValue_ is kept from call to call, so that copyInto can reuse the last vector's
            // storage.
            copyInto(vectorValue_, value);
            ValueTraits<Vec3>::fromJson(v, vectorValue_, r);
            if (key == "position")
                o.node().setLocalPosition(v);
            else if (key == "rotation")
                o.node().setLocalEulerAngles(v);
            else
                o.node().setLocalScale(v);
        });
    } else {
        fault(at(), "unknown key " + quoted(key));
    }
}

// Settles the type, queues the values of its fields and then adds the component. A type or field
// name that does not fit is faulted here, before any value is converted.
void SceneBuilder::makeComponent(GameObject& o, const Element& j, size_t place, size_t index) {
    auto at = [&](std::string_view key = {}) {
        std::string p = pathOf(place) + "/components/" + std::to_string(index);
        return key.empty() ? p : p + "/" + pointerToken(key);
    };
    if (!j.is_object()) {
        fault(at(), "expected a component {\"type\": ...}, got " + describe(j));
        return;
    }
    const Members fields(objectOf(j));
    auto t = fields.find("type");
    if (!t) {
        fault(at(), "missing \"type\"");
        return;
    }
    if (!t->is_string()) {
        fault(at("type"), "expected a string, got " + describe(*t));
        return;
    }
    const std::string_view typeName = t->get_string().value_unsafe();
    // The registry is asked once for each type name in a document; an unknown name keeps its null,
    // so it is not searched for again.
    auto known = types_.find(typeName);
    if (known == types_.end()) known = types_.emplace(typeName, TypeRegistry::instance().find(typeName)).first;
    const TypeInfo* type = known->second;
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
    for (const auto& [key, value] : fields) {
        if (key == "type") continue;
        // f points into the type's table, so its distance from the start is its number: the third
        // field gets 2. A name that a table of five lacks gets 5 and so sorts behind them.
        const FieldInfo* f = type->field(key);
        // A table field without a setter is refused even when the type has writeMember, which is
        // left for names outside the table.
        if (f && !f->set)
            fault(at(key), type->name + "." + std::string(key) + " cannot be set");
        else if (!f && !type->writeMember)
            fault(at(key), type->name + " has no field " + quoted(key));
        else
            addFieldSet({f ? size_t(f - type->fields.data()) : type->fields.size(), key, value}, first);
    }
    Component* c = nullptr;
    attemptAt([&] { return at(); }, [&] { c = engine_.addComponent(o, *type); });
    // Without a component, or without values, whatever was queued from `first` on is cut off
    // again, as no FieldWork would refer to it.
    if (c && sets_.size() > first)
        fieldWork_.push_back({c, place, index, first, sets_.size() - first});
    else
        sets_.resize(first);
}

void SceneBuilder::addFieldSet(const FieldSet& set, size_t first) {
    // In the order of the field table, not of the file (the file's between members beyond the
    // table): a property that leans on another (a slider's value on its range) is declared after it.
    auto after = std::upper_bound(sets_.begin() + long(first), sets_.end(), set.field,
                                  [](size_t field, const FieldSet& s) { return field < s.field; });
    // Only this component's values, from `first` on, are searched. With 0, 3, 5 queued, a 2 goes
    // between 0 and 3, and another 5 goes behind the first one.
    sets_.insert(after, set);
}

std::string SceneBuilder::fieldPath(const FieldWork& work, const FieldSet& s) const {
    return pathOf(work.objectPlace) + "/components/" + std::to_string(work.componentIndex) + "/" + pointerToken(s.key);
}

void SceneBuilder::setFields(const FieldWork& work) {
    const TypeInfo& type = work.component->type();
    // One slot per field table entry, and one for members beyond the table.
    std::vector<json>& values = fieldValues_[&type];
    values.resize(type.fields.size() + 1);
    for (size_t i = work.first; i < work.first + work.count; ++i) {
        const FieldSet& s = sets_[i];
        // Each value is attempted by itself, so that a bad one is reported under its own path.
        attemptAt([&] { return fieldPath(work, s); },
                  [&] { setField(work, s, values[std::min(s.field, type.fields.size())]); });
    }
}

void SceneBuilder::setField(const FieldWork& work, const FieldSet& s, json& value) {
    Component& c = *work.component;
    const TypeInfo& type = c.type();
    // Copied into the tables' JSON only now, one small value at a time, over the last value
    // copied for the same field.
    copyInto(value, s.value);
    // Numbers below the table's size are its fields; the rest go to writeMember, where false means
    // the name is unknown.
    if (s.field < type.fields.size()) {
        const FieldInfo& f = type.fields[s.field];
        // prepare gets the value now, since the next component of this type will overwrite the
        // slot; buildDocument applies the result once the document has no faults.
        if (f.hasEffects)
            effects_.push_back({&c, f.prepare(value, *lookup_), fieldPath(work, s)});
        else
            f.set(c, value, *lookup_);
    } else if (!type.writeMember(c, s.key, value, *lookup_))
        throw ValueError(type.name + " has no field " + quoted(s.key));
}

}  // namespace eng
