/*
 * Turns a scenario document into a Scenario whose steps are typed values ready to run. Text is
 * parsed to ordered JSON, the top-level keys are checked and read, and then each step goes through
 * readStep, which finds its verb, and readVerb, which builds the matching step struct. A Reader
 * pairs a JSON object with its path, so a fault thrown as ScenarioError can say where it lies. The
 * frame time must be known before the steps are read, because durations in seconds become frame
 * counts at that point.
 */
#include "app/ScenarioFile.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "app/ScenarioText.h"
#include "app/ValueText.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneFile.h"

namespace app {

namespace {

namespace fs = std::filesystem;

struct VerbInfo {
    std::set<std::string> extraKeys;  // keys a step of this verb may carry beside the verb
};

// One table serves three uses: readStep recognises a verb by it, readStep checks a step's other
// keys against it, and stepVerbs lists it. A verb added here also needs its own branch in
// readVerb, or it would be read as a move.
const std::map<std::string, VerbInfo>& verbs() {
    static const std::map<std::string, VerbInfo> table = {
        {"frames", {}},
        {"seconds", {}},
        {"until", {{"within", "tolerance"}}},
        {"call", {{"on", "arg"}}},
        {"set", {}},
        {"click", {}},
        {"axes", {{"source"}}},
        {"press", {}},
        {"release", {}},
        {"contact", {{"a", "b", "colliderA", "colliderB"}}},
        {"collide", {}},
        {"overlap2d", {{"a", "b"}}},
        {"drag", {{"on", "delta", "item"}}},
        {"move", {}},
        {"load", {}},
        {"expect", {{"tolerance"}}},
        {"print", {}},
    };
    return table;
}

// Tail for an "expected ..." message, which is why it starts with a comma.
std::string got(const ojson& j) { return ", got " + formatValue(json(j), 60); }

// A number a float holds: beyond that, the conversion would not be defined.
bool isFloat(const ojson& v) { return v.is_number() && std::fabs(v.get<double>()) <= FLT_MAX; }

// Appends to `out` as it goes, so after a false return `out` may hold the first few numbers.
// Callers pass a fresh vector and drop it on failure.
bool floats(const ojson& v, size_t n, std::vector<float>& out) {
    if (!v.is_array() || v.size() != n) return false;
    for (const auto& e : v) {
        if (!isFloat(e)) return false;
        out.push_back(e.get<float>());
    }
    return true;
}

// Reads the values of one step or of the top level, each fault naming its JSON path.
class Reader {
public:
    // Keeps a reference to the object, so the document must outlive the Reader. The path is empty
    // for the top level, which makes the key "seed" come out as "/seed".
    Reader(const ojson& object, std::string pointer) : o_(object), at_(std::move(pointer)) {}

    std::string at(const std::string& key) const { return at_ + pointerKey(key); }
    bool has(const std::string& key) const { return o_.contains(key); }
    // Const lookup in nlohmann::json does not add a missing key and is undefined for one, so call
    // this only after has() or need() has shown that the key is there.
    const ojson& operator[](const std::string& key) const { return o_[key]; }

    [[noreturn]] void fault(const std::string& key, const std::string& message) const {
        throw ScenarioError(key.empty() ? at_ : at(key), message);
    }

    const ojson& need(const std::string& key) const {
        // A missing key has no place of its own in the document, so the fault points at the object
        // that should hold it.
        if (!has(key)) throw ScenarioError(at_, "missing \"" + key + "\"");
        return o_[key];
    }
    std::string string(const std::string& key) const {
        const ojson& v = need(key);
        if (!v.is_string()) fault(key, "expected a string" + got(v));
        return v.get<std::string>();
    }
    // The known names are gathered while comparing, so by the time the loop ends without a match
    // the message can list them all.
    std::string oneOf(const std::string& key, std::initializer_list<const char*> names) const {
        std::string v = string(key);
        std::string known;
        for (const char* n : names) {
            if (v == n) return v;
            known += std::string(known.empty() ? "" : ", ") + inQuotes(n);
        }
        fault(key, "expected one of " + known + got(o_[key]));
    }
    // With `positive` zero is refused, otherwise it is allowed. frameTime relies on the strict
    // form, since framesFor divides by it.
    double number(const std::string& key, bool positive) const {
        const ojson& v = need(key);
        if (!v.is_number()) fault(key, "expected a number" + got(v));
        double d = v.get<double>();
        if (!std::isfinite(d) || (positive ? d <= 0 : d < 0))
            fault(key, std::string(positive ? "expected a number above 0" : "expected a number of 0 or more") + got(v));
        return d;
    }
    // [x, y] or [x, y, z] of numbers a float holds.
    std::vector<float> numbers(const std::string& key, size_t n) const {
        std::vector<float> out;
        if (!floats(need(key), n, out))
            fault(key, "expected " + std::string(n == 2 ? "[x, y]" : "[x, y, z]") + " of numbers" + got(o_[key]));
        return out;
    }
    // An empty object is refused by default, as a step such as "set" with no entries would do
    // nothing. "prefs" and "scenes" pass false because having none of them is a valid scenario.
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

// The store holds 32-bit integers; a larger number is refused, never wrapped.
bool isStoreInt(const json& v) {
    // Unsigned values are compared as unsigned first. Read as int64_t, 18446744073709551615 would
    // turn into -1 and pass the range check below.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(INT_MAX);
    return v.is_number_integer() && v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
}

// A scene's load name names a file: no control characters (a NUL would cut the name short).
void sceneName(const std::string& name, const std::string& at) {
    // The loop variable must be unsigned: where char is signed, the bytes of a UTF-8 letter are
    // negative and would count as below 0x20.
    for (unsigned char ch : name)
        if (ch < 0x20 || ch == 0x7f)
            throw ScenarioError(at, "a scene name holds no control characters" + got(ojson(name)));
}

long frames(double seconds, double frameTime, const std::string& at) {
    std::optional<long> n = framesFor(seconds, frameTime);
    if (!n) throw ScenarioError(at, "too long: " + maxSecondsText(frameTime) + got(ojson(seconds)));
    return *n;
}

// The time scale multiplies every frame's time: past 2^31 no frame time means anything.
constexpr double kMaxTimeScale = 2147483648.0;

// parseQuery knows nothing of the document, so its error is thrown again with the path of the text
// that held the query.
Query query(const std::string& text, const std::string& pointer) {
    try {
        return parseQuery(text);
    } catch (QueryError& e) {
        throw ScenarioError(pointer, e.what());
    }
}

// Each key is a query and its value the matcher for it, kept in the file's order. A matcher's
// fault adds its own place inside the value to the query's path, so a fault deep in a nested
// matcher is still located exactly.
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

// Expects a verb from verbs() and a step whose keys readStep has already checked. The verb is
// itself a key of the step, so r.need(v) and the like read the verb's own value. The last branch
// has no test: whatever is not matched above is read as a move.
StepAction readVerb(const std::string& v, const Reader& r, double frameTime) {
    if (v == "frames") {
        // 2.0 is refused because JSON stores it as a float. An integer too large for long long
        // comes out negative and is caught by the test against 0.
        const ojson& n = r.need(v);
        if (!n.is_number_integer() || n.get<long long>() < 0 || n.get<long long>() > kMaxFrames)
            r.fault(v, "expected a whole number of frames" + got(n));
        return step::Frames{n.get<long>()};
    }
    if (v == "seconds") return step::Frames{frames(r.number(v, false), frameTime, r.at(v))};
    if (v == "until") {
        // "within" is required, since it bounds the wait. It is kept in seconds and also as
        // frames: 1 s at a frame time of 0.02 gives 50. Without "tolerance" the struct's default
        // stays.
        step::Until u;
        u.checks = checks(r.object(v), r.at(v));
        u.within = r.number("within", false);
        u.frames = frames(u.within, frameTime, r.at("within"));
        if (r.has("tolerance")) u.tolerance = r.number("tolerance", false);
        return u;
    }
    if (v == "expect") {
        step::Expect e;
        e.checks = checks(r.object(v), r.at(v));
        if (r.has("tolerance")) e.tolerance = r.number("tolerance", false);
        return e;
    }
    if (v == "print") {
        step::Print p;
        // Copied so that a lone string can be wrapped into a list of one. A bad query written that
        // way is therefore reported at index 0, as in "/steps/3/print/0".
        ojson list = r.need(v);
        if (list.is_string()) list = ojson::array({list});
        if (!list.is_array() || list.empty()) r.fault(v, "expected a list of queries" + got(r[v]));
        for (size_t i = 0; i < list.size(); ++i) {
            std::string at = r.at(v) + "/" + std::to_string(i);
            if (!list[i].is_string()) throw ScenarioError(at, "expected a query" + got(list[i]));
            p.queries.push_back(query(list[i].get<std::string>(), at));
        }
        return p;
    }
    if (v == "call") {
        step::Call c;
        c.name = r.string(v);
        std::optional<eng::CallName> parts = eng::splitCallName(c.name);
        if (!parts) r.fault(v, "expected \"Type.Operation\"" + got(r[v]));
        c.call = std::move(*parts);
        c.on = r.string("on");
        if (r.has("arg")) {
            // A scalar or null may pass. An explicit null leaves `arg` the same as when the key is
            // absent.
            if (r["arg"].is_object() || r["arg"].is_array())
                r.fault("arg", "expected a bool, number, string or path" + got(r["arg"]));
            c.arg = json(r["arg"]);
        }
        return c;
    }
    if (v == "set") {
        step::Set set;
        for (const auto& [target, value] : r.object(v).items()) {
            std::string at = r.at(v) + pointerKey(target);
            Query q = query(target, at);
            // Whether the target can be set is settled before the value is looked at. The checks
            // that follow depend on the query's source, and entries keep the file's order, in
            // which later ones may matter.
            if (!isSettable(q)) throw ScenarioError(at, "cannot set " + inQuotes(target));
            using S = Query::Source;
            if (q.source == S::Pref && !value.is_string() && !isStoreInt(json(value)))
                throw ScenarioError(at, "expected a 32-bit integer or a string" + got(value));
            // The bound is on the absolute value, and 2147483648 itself is refused. Written as a
            // negated "less than" so that NaN would fail too.
            if (q.source == S::Time && value.is_number() && !(std::fabs(value.get<double>()) < kMaxTimeScale))
                throw ScenarioError(at, "expected a time scale below 2147483648" + got(value));
            if (q.source == S::Audio && value.is_number() && !isFloat(value))
                throw ScenarioError(at, "number out of range" + got(value));
            set.entries.push_back({std::move(q), json(value)});
        }
        return set;
    }
    if (v == "click") return step::Click{r.string(v)};
    if (v == "press" || v == "release") return step::Key{r.string(v), v == "press"};
    if (v == "load") {
        step::Load l{r.string(v)};
        sceneName(l.name, r.at(v));
        return l;
    }
    if (v == "axes") {
        step::Axes a;
        for (const auto& [axis, value] : r.object(v).items()) {
            if (!isFloat(value)) throw ScenarioError(r.at(v) + pointerKey(axis), "expected a number" + got(value));
            a.values.emplace_back(axis, value.get<float>());
        }
        // Without "source" the flag stays false, the same as writing "stick".
        if (r.has("source")) a.keyboard = r.oneOf("source", {"stick", "keyboard"}) == "keyboard";
        return a;
    }
    if (v == "contact") {
        step::Contact c;
        c.phaseName = r.oneOf(v, {"enter", "stay", "exit"});
        // oneOf has already refused other names, so the final case can stand for "exit" without a
        // test. The name is kept beside the enum value.
        c.phase = c.phaseName == "enter"  ? eng::ContactPhase::Enter
                  : c.phaseName == "stay" ? eng::ContactPhase::Stay
                                          : eng::ContactPhase::Exit;
        c.a = r.string("a");
        c.b = r.string("b");
        if (r.has("colliderA")) c.colliderA = r.string("colliderA");
        if (r.has("colliderB")) c.colliderB = r.string("colliderB");
        return c;
    }
    if (v == "collide") {
        // The fields of a collide sit inside the verb's object, not beside the verb, so a second
        // Reader is opened on it and faults read like "/steps/3/collide/a".
        Reader c(r.object(v), r.at(v));
        step::Collide out;
        out.a = c.string("a");
        out.b = c.string("b");
        if (c.has("relativeVelocity")) {
            auto f = c.numbers("relativeVelocity", 3);
            out.relativeVelocity = {f[0], f[1], f[2]};
        }
        // readStep checks the keys of the step alone, so unknown keys one level down must be
        // refused here.
        for (const auto& [k, val] : r[v].items())
            if (k != "a" && k != "b" && k != "relativeVelocity") c.fault(k, "unknown key " + inQuotes(k));
        return out;
    }
    if (v == "overlap2d") {
        step::Overlap2D o;
        o.phaseName = r.oneOf(v, {"stay", "exit"});
        o.exit = o.phaseName == "exit";
        o.a = r.string("a");
        o.b = r.string("b");
        return o;
    }
    if (v == "drag") {
        step::Drag d;
        d.phaseName = r.oneOf(v, {"down", "begin", "move", "end", "drop"});
        d.phase = d.phaseName == "down"    ? eng::PointerPhase::Down
                  : d.phaseName == "begin" ? eng::PointerPhase::BeginDrag
                  : d.phaseName == "move"  ? eng::PointerPhase::Drag
                  : d.phaseName == "end"   ? eng::PointerPhase::EndDrag
                                           : eng::PointerPhase::Drop;
        d.on = r.string("on");
        if (r.has("delta")) {
            auto f = r.numbers("delta", 2);
            d.delta = {f[0], f[1]};
        }
        // "item" is required for a drop and refused for the other phases, so a misplaced one is
        // reported instead of being ignored.
        if (d.phase == eng::PointerPhase::Drop)
            d.item = r.string("item");
        else if (r.has("item"))
            r.fault("item", "only a drop carries an item");
        return d;
    }
    // move
    step::Move m;
    for (const auto& [path, value] : r.object(v).items()) {
        std::vector<float> f;
        if (!floats(value, 3, f)) throw ScenarioError(r.at(v) + pointerKey(path), "expected [x, y, z]" + got(value));
        m.to.emplace_back(path, eng::Vec3{f[0], f[1], f[2]});
    }
    return m;
}

// Two passes, because the verb may stand anywhere among the keys: in a step with "within" written
// before "until", "within" can only be judged once "until" has been found. A second verb is a
// fault, even if both would be valid alone.
Step readStep(const ojson& j, size_t index, double frameTime) {
    std::string at = "/steps/" + std::to_string(index);
    if (!j.is_object()) throw ScenarioError(at, "expected a step object" + got(j));
    if (j.empty()) throw ScenarioError(at, "empty step");
    std::string verb;
    for (const auto& [k, v] : j.items()) {
        if (!verbs().count(k)) continue;
        if (!verb.empty())
            throw ScenarioError(at, "a step takes one verb; found " + inQuotes(verb) + " and " + inQuotes(k));
        verb = k;
    }
    // The document keeps the written order, so this names the first key of the step. The test for
    // an empty step above makes begin() valid.
    if (verb.empty()) throw ScenarioError(at, "unknown verb " + inQuotes(j.begin().key()));
    const auto& extra = verbs().at(verb).extraKeys;
    for (const auto& [k, v] : j.items())
        if (k != verb && !extra.count(k))
            throw ScenarioError(at + pointerKey(k), "unknown key " + inQuotes(k) + " in a " + inQuotes(verb) + " step");
    return {index, readVerb(verb, Reader(j, at), frameTime)};
}

}  // namespace

// Takes the nearest whole number when the quotient is within a millionth of it, relative to the
// count once that exceeds 1, and otherwise rounds up. 0.041 s at 0.02 s is 2.05 frames: 0.05 away
// from 2 is too far, so the result is 3. Without the tolerance, a quotient a hair above 15 from
// floating-point division would cost a 16th frame.
std::optional<long> framesFor(double seconds, double frameTime) {
    double q = seconds / frameTime;
    double r = std::round(q);
    double n = std::fabs(q - r) <= 1e-6 * std::max(1.0, r) ? r : std::ceil(q);
    // Must come before the cast, which is undefined for a value long cannot hold. The negated form
    // also refuses NaN, and an infinite quotient fails it as well.
    if (!(n <= double(kMaxFrames))) return std::nullopt;
    return long(n);
}

std::string maxSecondsText(double frameTime) {
    char text[96];
    std::snprintf(text, sizeof text, "at most %.12g s (%ld frames of %.6g s)", double(kMaxFrames) * frameTime,
                  kMaxFrames, frameTime);
    return text;
}

// With an empty pointer the middle part is dropped, giving "file: message".
std::string describe(const ScenarioError& e, const std::string& file) {
    return file + ": " + (e.pointer.empty() ? "" : e.pointer + ": ") + e.what();
}

// parseScenario refuses a top-level key not listed here, so a new key has to be added both here
// and where it is read.
const std::vector<std::string>& scenarioKeys() {
    static const std::vector<std::string> keys = {"description", "seed",   "frameTime", "physicsStep", "contacts",
                                                  "prefs",       "scenes", "start",     "steps"};
    return keys;
}

// The names come out in alphabetical order, as the table is a sorted map.
std::vector<std::string> stepVerbs() {
    std::vector<std::string> out;
    for (const auto& [verb, info] : verbs()) out.push_back(verb);
    return out;
}

// `file` is not opened here: it is stored in the result and gives the folder that scene paths
// start from. Unknown keys are refused before any value is read.
Scenario parseScenario(const ojson& j, const std::string& file) {
    if (!j.is_object()) throw ScenarioError("", "expected a scenario object" + got(j));
    const std::vector<std::string>& known = scenarioKeys();
    for (const auto& [k, v] : j.items())
        if (std::find(known.begin(), known.end(), k) == known.end())
            throw ScenarioError(pointerKey(k), "unknown key " + inQuotes(k));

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
            // openStore calls get<int>() on each pref that is not a string, so it depends on this
            // check having refused bools, fractions and integers outside 32 bits.
            if (!isStoreInt(value) && !value.is_string())
                throw ScenarioError("/prefs" + pointerKey(key), "expected a 32-bit integer or a string" + got(value));
        }
    }
    if (r.has("scenes")) {
        // For "tests/a.json" the folder is "tests", and for a bare "a.json" it is empty, which
        // leaves scene paths relative to the working directory. An absolute scene path replaces
        // the folder when joined.
        fs::path folder = fs::path(file).parent_path();
        for (const auto& [name, value] : r.object("scenes", false).items()) {
            std::string at = "/scenes" + pointerKey(name);
            sceneName(name, at);
            // Exactly one of inlineScene and file gets filled below. The code that registers the
            // scenes tells the two apart by whether `file` is empty.
            SceneSource src{name, json(), {}};
            if (value.is_object()) {
                src.inlineScene = json(value);
            } else if (value.is_string()) {
                fs::path p = folder / value.get<std::string>();
                // With an error code passed in, a failed lookup returns false instead of throwing,
                // so it ends in the same refusal as a missing file.
                std::error_code ec;
                if (!fs::is_regular_file(p, ec)) throw ScenarioError(at, "no scene file " + inQuotes(p.string()));
                src.file = p.string();
            } else {
                throw ScenarioError(at, "expected a scene object or a file path" + got(value));
            }
            sc.scenes.push_back(std::move(src));
        }
    }
    // Required, but not compared with "scenes": whether it can be loaded shows when the run
    // starts, where a failed load makes the scenario unusable.
    sc.start = r.string("start");
    sceneName(sc.start, "/start");
    const ojson& steps = r.need("steps");
    if (!steps.is_array()) r.fault("steps", "expected a list of steps" + got(steps));
    // sc.frameTime is final by now, wherever "frameTime" stands in the file. The index becomes
    // part of each fault's path and is stored in the step for the run's reports.
    for (size_t i = 0; i < steps.size(); ++i) sc.steps.push_back(readStep(steps[i], i, sc.frameTime));
    return sc;
}

Scenario readScenario(const std::string& file) {
    std::string text;
    // readTextFile returns the reason for a failure, and an empty string means that `text` was
    // filled. The fault concerns the file as a whole, hence the empty pointer.
    if (std::string why = eng::readTextFile(file, text); !why.empty()) throw ScenarioError("", why);
    return parseScenario(parseScenarioText(text), file);
}

}  // namespace app
