/*
 * Converts JSON to checked engine values and reports a bad one by throwing ValueError. Conversions
 * that look things up go through a Resolver: resolveObjectPath and resolveAsset turn its null
 * results into errors, while a JSON null stays a valid empty reference. Composite values convert
 * into locals first and store at the end, so a failure leaves the target as it was. As an error
 * passes outward, the enclosing levels add their part of the path to it. RefMap serves the other
 * job, redirecting references when a tree is copied.
 */
#include "platform/core/ValueTraits.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/core/CallTarget.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectPath.h"

namespace eng {

// ---------------------------------------------------------------- paths and resolution

json refToJson(const GameObject* o) { return o ? json(pathOf(o)) : json(); }

// Keeps error messages short: objects and arrays are named rather than printed, and a long scalar
// is cut. A 61-character dump becomes its first 57 characters plus "...", 60 in total.
std::string describeJson(const json& j) {
    if (j.is_object()) return "an object";
    if (j.is_array()) return "an array";
    if (j.is_null()) return "null";
    std::string s = j.dump();
    if (s.size() > 60) s.replace(57, std::string::npos, "...");
    return s;
}

// An object that is not in the map lies outside the copied tree, so the copy goes on referring to
// the original.
GameObject* RefMap::map(GameObject* o) const {
    if (!o) return nullptr;
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
}

// Components have no map of their own; the copy is found by position on the mapped owner. With
// source components A, B (destroyed) and C, C is the second live one, so k is 1 and dst[1] is
// returned. This holds only while copies are added in the original's order.
Component* RefMap::map(Component* c) const {
    if (!c) return nullptr;
    auto it = objects.find(&c->gameObject());
    if (it == objects.end()) return c;
    const auto& src = c->gameObject().components();
    const auto& dst = it->second->components();
    // Copies keep the original's component order (destroyed ones are skipped by both).
    size_t k = 0;
    for (const auto& s : src) {
        if (s->destroyed()) continue;
        // The size test covers a copy that holds fewer components than the source, which then
        // yields null instead of reading past the end.
        if (s.get() == c) return k < dst.size() ? dst[k].get() : nullptr;
        ++k;
    }
    // Reached when c itself is destroyed: the loop skips it, so a reference to it becomes null in
    // the copy.
    return nullptr;
}

Component* findComponentOfType(GameObject& o, const TypeInfo& type) { return o.getComponent(type); }

// Null JSON means "no object" and is accepted; a path that finds nothing throws. Callers can
// therefore take a null result as a deliberate empty reference.
GameObject* resolveObjectPath(const json& j, const Resolver& r) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) throw ValueError("expected a path, got " + describeJson(j));
    GameObject* o = r.object(j.get_ref<const std::string&>());
    if (!o) throw ValueError("no object at path " + describeJson(j));
    return o;
}

// Splits at the first colon and requires the text before it to equal the kind exactly. For kind
// "clip", "clip:a:b" asks for the name "a:b", while "clips:a" is refused. Null JSON gives a null
// asset without asking the resolver.
std::shared_ptr<const Asset> resolveAsset(std::string_view kind, const json& j, const Resolver& r) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) throw ValueError("expected \"" + std::string(kind) + ":<name>\", got " + describeJson(j));
    const std::string& s = j.get_ref<const std::string&>();
    auto colon = s.find(':');
    if (colon == std::string::npos || std::string_view(s).substr(0, colon) != kind)
        throw ValueError("expected \"" + std::string(kind) + ":<name>\", got " + describeJson(j));
    auto a = r.asset(kind, std::string_view(s).substr(colon + 1));
    if (!a) throw ValueError("no " + std::string(kind) + " named " + describeJson(json(s.substr(colon + 1))));
    return a;
}

namespace {
class SceneResolver final : public Resolver {
public:
    GameObject* object(std::string_view path) const override {
        Engine* e = Engine::currentOrNull();
        // Without a current engine nothing can be found; resolveObjectPath then reports it as a
        // missing path.
        if (!e) return nullptr;
        if (path.starts_with("template:")) {
            // Nine is the length of "template:". "template:Door/Knob" looks up the template "Door"
            // and then follows "Knob" below it; without a slash, substr takes the whole rest as
            // the name and the template's root is returned.
            path.remove_prefix(9);
            auto slash = path.find('/');
            auto it = e->scene().templates.find(std::string(path.substr(0, slash)));
            if (it == e->scene().templates.end()) return nullptr;
            return slash == std::string_view::npos ? it->second : it->second->findPath(path.substr(slash + 1));
        }
        return e->find(path);
    }
    std::shared_ptr<const Asset> asset(std::string_view kind, std::string_view name) const override {
        Engine* e = Engine::currentOrNull();
        if (!e) return nullptr;
        // Assets are keyed by kind and name together, so two kinds may use the same name.
        auto it = e->scene().assets.find(std::string(kind) + ":" + std::string(name));
        return it == e->scene().assets.end() ? nullptr : it->second;
    }
};
}  // namespace

// One shared resolver is enough because it holds no state: it asks for the current engine on each
// lookup, so it stays valid when the engine changes.
const Resolver& sceneResolver() {
    static SceneResolver r;
    return r;
}

// ---------------------------------------------------------------- value kinds

void ValueTraits<bool>::fromJson(bool& v, const json& j, const Resolver&) {
    if (!j.is_boolean()) throw ValueError("expected true or false, got " + describeJson(j));
    v = j.get<bool>();
}

// Whole numbers written as floats are accepted, so 3.0 gives 3 and 3.5 is refused.
void ValueTraits<int>::fromJson(int& v, const json& j, const Resolver&) {
    if (j.is_number_integer()) {
        long long i = j.get<long long>();
        // An unsigned value above the signed 64-bit range would wrap in the conversion:
        // 18446744073709551615 would turn into -1 and pass the test below. LLONG_MAX makes sure it
        // fails instead.
        if (j.is_number_unsigned() && j.get<unsigned long long>() > INT_MAX) i = LLONG_MAX;
        if (i < INT_MIN || i > INT_MAX) throw ValueError("integer out of range: " + j.dump());
        v = int(i);
        return;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // The range is tested before the cast, since converting a double that does not fit in an
        // int is undefined. A NaN fails the floor comparison and an infinity fails the range.
        if (std::floor(d) == d && d >= INT_MIN && d <= INT_MAX) {
            v = int(d);
            return;
        }
        throw ValueError("expected an integer, got " + describeJson(j));
    }
    throw ValueError("expected an integer, got " + describeJson(j));
}

// A number beyond a float's range is refused (converting it would be undefined).
static float toFloat(const json& j) {
    double d = j.get<double>();
    // The negated form also refuses a NaN, which fails the comparison; a plain "greater than
    // FLT_MAX" would let it through.
    if (!(std::fabs(d) <= FLT_MAX)) throw ValueError("number out of range: " + describeJson(j));
    return float(d);
}

void ValueTraits<float>::fromJson(float& v, const json& j, const Resolver&) {
    if (!j.is_number()) throw ValueError("expected a number, got " + describeJson(j));
    v = toFloat(j);
}

// Unlike the float version this has no range test, since JSON numbers are already held as doubles
// or integers.
void ValueTraits<double>::fromJson(double& v, const json& j, const Resolver&) {
    if (!j.is_number()) throw ValueError("expected a number, got " + describeJson(j));
    v = j.get<double>();
}

void ValueTraits<std::string>::fromJson(std::string& v, const json& j, const Resolver&) {
    if (!j.is_string()) throw ValueError("expected a string, got " + describeJson(j));
    v = j.get<std::string>();
}

// Reads exactly n numbers into out, which must have room for them. Elements are written as they
// pass, so after a throw out may be partly filled; callers hand in a local array and copy it at
// the end.
static void numbers(const json& j, size_t n, float* out, const char* what) {
    if (!j.is_array() || j.size() != n) throw ValueError(std::string("expected ") + what + ", got " + describeJson(j));
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number())
            throw ValueError("expected a number, got " + describeJson(j[i]), "/" + std::to_string(i));
        try {
            out[i] = toFloat(j[i]);
        } catch (ValueError& e) {
            // toFloat does not know which element it was given, so the index is added here: a bad
            // third number is reported at "/2".
            throw ValueError(e.what(), "/" + std::to_string(i));
        }
    }
}

void ValueTraits<Vec2>::fromJson(Vec2& v, const json& j, const Resolver&) {
    float f[2];
    numbers(j, 2, f, "[x, y]");
    v = {f[0], f[1]};
}

void ValueTraits<Vec3>::fromJson(Vec3& v, const json& j, const Resolver&) {
    float f[3];
    numbers(j, 3, f, "[x, y, z]");
    v = {f[0], f[1], f[2]};
}

// Written as three Euler angles, the form fromJson reads, not as the quaternion's four parts.
json ValueTraits<Quat>::toJson(Quat q) {
    Vec3 e = q.eulerAngles();
    return json::array({e.x, e.y, e.z});
}

void ValueTraits<Quat>::fromJson(Quat& v, const json& j, const Resolver&) {
    float f[3];
    numbers(j, 3, f, "Euler degrees [x, y, z]");
    v = Quat::euler(f[0], f[1], f[2]);
}

void ValueTraits<Color>::fromJson(Color& v, const json& j, const Resolver&) {
    float f[4] = {1, 1, 1, 1};
    // Three numbers leave f[3] at its initial 1, so [0.5, 0, 0] reads as an opaque colour. Other
    // lengths go to the four-number branch, which refuses them unless there are exactly four.
    if (j.is_array() && j.size() == 3)
        numbers(j, 3, f, "[r, g, b, a]");
    else
        numbers(j, 4, f, "[r, g, b, a]");
    v = {f[0], f[1], f[2], f[3]};
}

// ---------------------------------------------------------------- event lists

json ValueTraits<EventList>::toJson(const EventList& v) {
    // Only the configured calls are written, not handlers added at run time. A null argument is
    // left out of its entry.
    json out = json::array();
    for (const auto& c : v.calls) {
        json e = {{"target", refToJson(c.target.get())}, {"call", c.type + "." + c.operation}};
        if (!c.arg.is_null()) e["arg"] = c.arg;
        out.push_back(std::move(e));
    }
    return out;
}

// Checks the target, then the call name, then the argument, and reports the first that fails with
// its key as the path. "target" must be present, but may be null. The operation is looked up by
// type name and argument, without regard to the target.
SceneCall parseSceneCall(const json& j, const Resolver& r) {
    if (!j.is_object()) throw ValueError("expected a call {\"target\", \"call\", \"arg\"}, got " + describeJson(j));
    SceneCall call;
    auto target = j.find("target");
    if (target == j.end()) throw ValueError("missing \"target\"");
    try {
        call.target = resolveObjectPath(*target, r);
    } catch (ValueError& e) {
        throw ValueError(e.what(), "/target");
    }
    auto named = j.find("call");
    if (named == j.end() || !named->is_string()) throw ValueError("expected \"call\": \"Type.Operation\"", "/call");
    const std::string& name = named->get_ref<const std::string&>();
    std::optional<CallName> parts = splitCallName(name);
    if (!parts) throw ValueError("expected \"Type.Operation\", got " + describeJson(*named), "/call");
    if (auto arg = j.find("arg"); arg != j.end()) call.arg = *arg;
    // The argument takes part in the lookup because one operation name can have several overloads,
    // chosen by what they accept.
    CallTarget t = findCall(*parts, call.arg, r);
    switch (t.missing) {
        case CallMissing::Type:
        case CallMissing::Component:
            throw ValueError("unknown component type " + describeJson(parts->type), "/call");
        case CallMissing::Operation:
            throw ValueError(parts->type + " has no operation " + describeJson(parts->operation), "/call");
        case CallMissing::Overload:
            // The object's own operations read their argument as its own values are read.
            if (isObjectType(*t.type))
                throw ValueError("expected true or false, got " + describeJson(call.arg), "/arg");
            throw ValueError(name + " does not take " + describeJson(call.arg), "/arg");
        case CallMissing::ArgObject:
            throw ValueError("no object at path " + describeJson(call.arg), "/arg");
        case CallMissing::Nothing:
            break;
    }
    // The names are moved out only now, as the error messages above still need them.
    call.type = std::move(parts->type);
    call.operation = std::move(parts->operation);
    return call;
}

// Builds the whole list aside and then replaces only v.calls, so a bad entry leaves v unchanged
// and run-time handlers survive. A faulty argument in the third call arrives as "/arg" and leaves
// as "/2/arg".
void ValueTraits<EventList>::fromJson(EventList& v, const json& j, const Resolver& r) {
    if (!j.is_array()) throw ValueError("expected an array of calls, got " + describeJson(j));
    EventList out;
    out.calls.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        try {
            out.calls.push_back(parseSceneCall(j[i], r));
        } catch (ValueError& e) {
            throw ValueError(e.what(), "/" + std::to_string(i) + e.where);
        }
    }
    v.calls = std::move(out.calls);
}

void ValueTraits<EventList>::remap(EventList& v, const RefMap& m) {
    // Run-time handlers belong to the original's code (and may point into it): a copy starts
    // with the configured calls only.
    v.clearHandlers();
    // A target inside the copied tree moves to its copy; one outside it, or null, stays as it is.
    for (auto& c : v.calls) c.target = m.map(c.target.get());
}

}  // namespace eng
