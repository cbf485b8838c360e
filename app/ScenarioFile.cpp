#include "app/ScenarioFile.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/ValueText.h"

namespace app {

namespace {

namespace fs = std::filesystem;

struct VerbInfo {
    Verb verb;
    std::set<std::string> extraKeys;  // keys a step of this verb may carry beside the verb
};

const std::map<std::string, VerbInfo>& verbs() {
    static const std::map<std::string, VerbInfo> table = {
        {"frames", {Verb::Frames, {}}},
        {"seconds", {Verb::Seconds, {}}},
        {"until", {Verb::Until, {"within", "tolerance"}}},
        {"call", {Verb::Call, {"on", "arg"}}},
        {"set", {Verb::Set, {}}},
        {"click", {Verb::Click, {}}},
        {"axes", {Verb::Axes, {"source"}}},
        {"press", {Verb::Press, {}}},
        {"release", {Verb::Release, {}}},
        {"contact", {Verb::Contact, {"a", "b", "colliderA", "colliderB"}}},
        {"collide", {Verb::Collide, {}}},
        {"overlap2d", {Verb::Overlap2D, {"a", "b"}}},
        {"drag", {Verb::Drag, {"on", "delta", "item"}}},
        {"move", {Verb::Move, {}}},
        {"load", {Verb::Load, {}}},
        {"expect", {Verb::Expect, {"tolerance"}}},
        {"print", {Verb::Print, {}}},
    };
    return table;
}

std::string inQuotes(const std::string& s) { return json(s).dump(); }

std::string got(const ojson& j) { return ", got " + formatValue(json(j), 60); }

// Reads the values of one step or of the top level, each fault naming its JSON path.
class Reader {
public:
    Reader(const ojson& object, std::string pointer) : o_(object), at_(std::move(pointer)) {}

    std::string at(const std::string& key) const { return at_ + pointerKey(key); }
    bool has(const std::string& key) const { return o_.contains(key); }
    const ojson& operator[](const std::string& key) const { return o_[key]; }

    [[noreturn]] void fault(const std::string& key, const std::string& message) const {
        throw ScenarioError(key.empty() ? at_ : at(key), message);
    }

    const ojson& need(const std::string& key) const {
        if (!has(key)) throw ScenarioError(at_, "missing \"" + key + "\"");
        return o_[key];
    }
    std::string string(const std::string& key) const {
        const ojson& v = need(key);
        if (!v.is_string()) fault(key, "expected a string" + got(v));
        return v.get<std::string>();
    }
    std::string oneOf(const std::string& key, std::initializer_list<const char*> names) const {
        std::string v = string(key);
        std::string known;
        for (const char* n : names) {
            if (v == n) return v;
            known += std::string(known.empty() ? "" : ", ") + inQuotes(n);
        }
        fault(key, "expected one of " + known + got(o_[key]));
    }
    double number(const std::string& key, bool positive) const {
        const ojson& v = need(key);
        if (!v.is_number()) fault(key, "expected a number" + got(v));
        double d = v.get<double>();
        if (!std::isfinite(d) || (positive ? d <= 0 : d < 0))
            fault(key, std::string(positive ? "expected a number above 0" : "expected a number of 0 or more") + got(v));
        return d;
    }
    void numbers(const std::string& key, size_t n) const {
        const ojson& v = need(key);
        bool ok = v.is_array() && v.size() == n;
        for (size_t i = 0; ok && i < n; ++i) ok = v[i].is_number();
        if (!ok) fault(key, "expected " + std::string(n == 2 ? "[x, y]" : "[x, y, z]") + got(v));
    }
    const ojson& object(const std::string& key, bool nonEmpty = true) const {
        const ojson& v = need(key);
        if (!v.is_object()) fault(key, "expected an object" + got(v));
        if (nonEmpty && v.empty()) fault(key, "expected at least one entry");
        return v;
    }

private:
    const ojson& o_;
    std::string at_;
};

Query query(const std::string& text, const std::string& pointer) {
    try {
        return parseQuery(text);
    } catch (QueryError& e) {
        throw ScenarioError(pointer, e.what());
    }
}

std::vector<Check> checks(const ojson& queries, const std::string& pointer) {
    std::vector<Check> out;
    for (const auto& [text, m] : queries.items()) {
        std::string at = pointer + pointerKey(text);
        Check c{query(text, at), {}};
        try {
            c.matcher = parseMatcher(json(m));
        } catch (MatcherError& e) {
            throw ScenarioError(at + e.where, e.what());
        }
        out.push_back(std::move(c));
    }
    return out;
}

void readVerb(Step& s, const Reader& r) {
    const std::string& v = s.verbName;
    switch (s.verb) {
        case Verb::Frames: {
            const ojson& n = r.need(v);
            if (!n.is_number_integer() || n.get<long long>() < 0 || n.get<long long>() > INT_MAX)
                r.fault(v, "expected a whole number of frames" + got(n));
            break;
        }
        case Verb::Seconds:
            r.number(v, false);
            break;
        case Verb::Until:
            s.checks = checks(r.object(v), r.at(v));
            r.number("within", false);
            if (r.has("tolerance")) s.tolerance = r.number("tolerance", false);
            break;
        case Verb::Expect:
            s.checks = checks(r.object(v), r.at(v));
            if (r.has("tolerance")) s.tolerance = r.number("tolerance", false);
            break;
        case Verb::Print: {
            ojson list = r.need(v);
            if (list.is_string()) list = ojson::array({list});
            if (!list.is_array() || list.empty()) r.fault(v, "expected a list of queries" + got(r[v]));
            for (size_t i = 0; i < list.size(); ++i) {
                std::string at = r.at(v) + "/" + std::to_string(i);
                if (!list[i].is_string()) throw ScenarioError(at, "expected a query" + got(list[i]));
                s.queries.push_back(query(list[i].get<std::string>(), at));
            }
            break;
        }
        case Verb::Call: {
            std::string name = r.string(v);
            auto dot = name.find('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
                r.fault(v, "expected \"Type.Operation\"" + got(r[v]));
            r.string("on");
            if (r.has("arg") && (r["arg"].is_object() || r["arg"].is_array()))
                r.fault("arg", "expected a bool, number, string or path" + got(r["arg"]));
            break;
        }
        case Verb::Set:
            for (const auto& [target, value] : r.object(v).items()) {
                std::string at = r.at(v) + pointerKey(target);
                Query q = query(target, at);
                if (!isSettable(q)) throw ScenarioError(at, "cannot set " + inQuotes(target));
                if (q.source == Query::Source::Pref && !value.is_string() && !value.is_number_integer())
                    throw ScenarioError(at, "expected an integer or a string" + got(value));
                s.queries.push_back(std::move(q));
            }
            break;
        case Verb::Click:
        case Verb::Press:
        case Verb::Release:
        case Verb::Load:
            r.string(v);
            break;
        case Verb::Axes:
            for (const auto& [axis, value] : r.object(v).items())
                if (!value.is_number())
                    throw ScenarioError(r.at(v) + pointerKey(axis), "expected a number" + got(value));
            if (r.has("source")) r.oneOf("source", {"stick", "keyboard"});
            break;
        case Verb::Contact:
            r.oneOf(v, {"enter", "stay", "exit"});
            r.string("a");
            r.string("b");
            if (r.has("colliderA")) r.string("colliderA");
            if (r.has("colliderB")) r.string("colliderB");
            break;
        case Verb::Collide: {
            Reader c(r.object(v), r.at(v));
            c.string("a");
            c.string("b");
            if (c.has("relativeVelocity")) c.numbers("relativeVelocity", 3);
            for (const auto& [k, val] : r[v].items())
                if (k != "a" && k != "b" && k != "relativeVelocity") c.fault(k, "unknown key " + inQuotes(k));
            break;
        }
        case Verb::Overlap2D:
            r.oneOf(v, {"stay", "exit"});
            r.string("a");
            r.string("b");
            break;
        case Verb::Drag: {
            std::string phase = r.oneOf(v, {"down", "begin", "move", "end", "drop"});
            r.string("on");
            if (r.has("delta")) r.numbers("delta", 2);
            if (phase == "drop")
                r.string("item");
            else if (r.has("item"))
                r.fault("item", "only a drop carries an item");
            break;
        }
        case Verb::Move:
            for (const auto& [path, value] : r.object(v).items()) {
                bool ok = value.is_array() && value.size() == 3;
                for (size_t i = 0; ok && i < 3; ++i) ok = value[i].is_number();
                if (!ok) throw ScenarioError(r.at(v) + pointerKey(path), "expected [x, y, z]" + got(value));
            }
            break;
    }
}

Step readStep(const ojson& j, size_t index) {
    std::string at = "/steps/" + std::to_string(index);
    if (!j.is_object()) throw ScenarioError(at, "expected a step object" + got(j));
    if (j.empty()) throw ScenarioError(at, "empty step");
    Step s;
    s.index = index;
    s.body = j;
    for (const auto& [k, v] : j.items()) {
        auto it = verbs().find(k);
        if (it == verbs().end()) continue;
        if (!s.verbName.empty())
            throw ScenarioError(at, "a step takes one verb; found " + inQuotes(s.verbName) + " and " + inQuotes(k));
        s.verbName = k;
        s.verb = it->second.verb;
    }
    if (s.verbName.empty()) throw ScenarioError(at, "unknown verb " + inQuotes(j.begin().key()));
    const auto& extra = verbs().at(s.verbName).extraKeys;
    for (const auto& [k, v] : j.items())
        if (k != s.verbName && !extra.count(k))
            throw ScenarioError(at + pointerKey(k),
                                "unknown key " + inQuotes(k) + " in a " + inQuotes(s.verbName) + " step");
    readVerb(s, Reader(j, at));
    return s;
}

std::string jsonFault(const ojson::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 2, column 3: ..." without the tag.
    std::string m = e.what();
    if (!m.empty() && m[0] == '[') {
        auto close = m.find("] ");
        if (close != std::string::npos) m = m.substr(close + 2);
    }
    return m;
}

}  // namespace

long framesFor(double seconds, double frameTime) {
    double q = seconds / frameTime;
    double r = std::round(q);
    if (std::fabs(q - r) <= 1e-6 * std::max(1.0, r)) return long(r);
    return long(std::ceil(q));
}

std::string describe(const ScenarioError& e, const std::string& file) {
    return file + ": " + (e.pointer.empty() ? "" : e.pointer + ": ") + e.what();
}

Scenario parseScenario(const ojson& j, const std::string& file) {
    if (!j.is_object()) throw ScenarioError("", "expected a scenario object" + got(j));
    static const std::set<std::string> known = {"description", "seed",   "frameTime", "physicsStep", "contacts",
                                                "prefs",       "scenes", "start",     "steps"};
    for (const auto& [k, v] : j.items())
        if (!known.count(k)) throw ScenarioError(pointerKey(k), "unknown key " + inQuotes(k));

    Reader r(j, "");
    Scenario sc;
    sc.file = file;
    if (r.has("description")) sc.description = r.string("description");
    if (r.has("seed")) {
        const ojson& seed = j["seed"];
        if (!seed.is_number_integer() || seed.get<long long>() < 0)
            r.fault("seed", "expected a whole number of 0 or more" + got(seed));
        sc.seed = seed.get<uint64_t>();
    }
    if (r.has("frameTime")) sc.frameTime = r.number("frameTime", true);
    if (r.has("physicsStep")) sc.physicsStep = r.number("physicsStep", true);
    if (r.has("contacts")) sc.injectedContacts = r.oneOf("contacts", {"computed", "injected"}) == "injected";
    if (r.has("prefs")) {
        sc.prefs = json(r.object("prefs", false));
        for (const auto& [key, value] : sc.prefs.items()) {
            bool isInt =
                value.is_number_integer() && value.get<long long>() >= INT_MIN && value.get<long long>() <= INT_MAX;
            if (!isInt && !value.is_string())
                throw ScenarioError("/prefs" + pointerKey(key), "expected a 32-bit integer or a string" + got(value));
        }
    }
    if (r.has("scenes")) {
        fs::path folder = fs::path(file).parent_path();
        for (const auto& [name, value] : r.object("scenes", false).items()) {
            std::string at = "/scenes" + pointerKey(name);
            SceneSource src{name, json(), {}};
            if (value.is_object()) {
                src.inlineScene = json(value);
            } else if (value.is_string()) {
                fs::path p = folder / value.get<std::string>();
                std::error_code ec;
                if (!fs::is_regular_file(p, ec)) throw ScenarioError(at, "no scene file " + inQuotes(p.string()));
                src.file = p.string();
            } else {
                throw ScenarioError(at, "expected a scene object or a file path" + got(value));
            }
            sc.scenes.push_back(std::move(src));
        }
    }
    sc.start = r.string("start");
    const ojson& steps = r.need("steps");
    if (!steps.is_array()) r.fault("steps", "expected a list of steps" + got(steps));
    for (size_t i = 0; i < steps.size(); ++i) sc.steps.push_back(readStep(steps[i], i));
    return sc;
}

Scenario readScenario(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScenarioError("", "cannot read the file");
    std::stringstream text;
    text << in.rdbuf();
    // Everything after parsing walks values recursively; a file nested absurdly deep is refused here.
    constexpr int kMaxDepth = 256;
    auto depthLimit = [](int depth, ojson::parse_event_t, ojson&) {
        if (depth > kMaxDepth) throw ScenarioError("", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return true;
    };
    ojson j;
    try {
        j = ojson::parse(text.str(), depthLimit);
    } catch (const ojson::exception& e) {
        throw ScenarioError("", "not valid JSON: " + jsonFault(e));
    }
    return parseScenario(j, file);
}

}  // namespace app
