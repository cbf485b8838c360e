/*
 * Turns the text of a query into a Query, and tells which queries exist and which can be written.
 * parseQuery tries the forms in a fixed order: lists, preferences, fixed prefixes, statics, and
 * last an object path, so the earlier words are reserved and cannot serve as plain object paths.
 * What follows the head of a query becomes a chain of accessors. Bad text throws a QueryError that
 * quotes the query, and nothing here touches the engine.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <string_view>

#include "app/Query.h"
#include "app/ValueText.h"

namespace app {

namespace {

// These names win over a component type of the same name, because parseQuery looks here first.
constexpr std::array kObjectProperties = {"active",        "activeInHierarchy", "exists",        "position",
                                          "localPosition", "rotation",          "localRotation", "scale",
                                          "parent",        "childCount",        "tag",           "layer",
                                          "inView",        "hiddenBy",          "underUi"};
// Each name must also stand in kObjectProperties, since the parser fills `property` from that list
// alone.
constexpr std::array kSettableProperties = {"active",        "position", "localPosition", "rotation",
                                            "localRotation", "scale",    "tag",           "layer"};

// The lists read whole or by element: "log", "speech[0].text".
struct Named {
    const char* word;
    Query::Source source;
};
const Named kLists[] = {{"log", Query::Source::Log},
                        {"speech", Query::Source::Speech},
                        {"sounds", Query::Source::Sounds},
                        {"urls", Query::Source::Urls}};

// "prefix:name" with a fixed set of names.
struct Fixed {
    const char* prefix;
    Query::Source source;
    std::vector<const char*> names;
};
// Once a prefix matches, parseQuery accepts only the names beside it. The match is case-sensitive:
// "ui:active" is an error, while "UI:active" reads an object called UI.
const Fixed kFixed[] = {{"time", Query::Source::Time, {"scale", "time", "frame"}},
                        {"audio", Query::Source::Audio, {"volume"}},
                        {"scene", Query::Source::Scene, {"name", "loads"}},
                        {"physics", Query::Source::Physics, {"gravity"}},
                        {"ui", Query::Source::Ui, {"covered", "overflow"}}};

template <size_t N>
bool oneOf(std::string_view s, const std::array<const char*, N>& names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return s == n; });
}

// "[0].text[-1]" -> accessors; throws on anything else.
std::vector<Accessor> parseAccessors(std::string_view s, const std::string& text) {
    // Each pass takes one step off the text: "[0].text[-1]" gives index 0, member "text", index
    // -1.
    std::vector<Accessor> out;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '[') {
            size_t close = s.find(']', i);
            if (close == std::string_view::npos) throw QueryError("unclosed \"[\" in query " + inQuotes(text));
            std::string_view num = s.substr(i + 1, close - i - 1);
            // The position of the first digit: 1 after a minus sign, else 0. A text of just that
            // length has no digits, which refuses "[]" and "[-]".
            size_t digits = (!num.empty() && num[0] == '-') ? 1 : 0;
            if (num.size() == digits || !std::all_of(num.begin() + long(digits), num.end(), [](char c) {
                    return std::isdigit(static_cast<unsigned char>(c));
                }))
                throw QueryError("expected a whole number between \"[\" and \"]\" in query " + inQuotes(text));
            long index = 0;
            // Only digits and a leading minus get this far, so the conversion can fail only when
            // the number does not fit a long.
            auto [end, error] = std::from_chars(num.data(), num.data() + num.size(), index);
            if (error != std::errc() || end != num.data() + num.size())
                throw QueryError("an index past " + std::to_string(LONG_MAX) + " in query " + inQuotes(text));
            out.push_back({index, {}});
            i = close + 1;
        } else if (s[i] == '.') {
            size_t end = s.find_first_of(".[", i + 1);
            // A name runs to the next "." or "[", so "..x" and ".[0]" give an empty one and are
            // refused.
            if (end == std::string_view::npos) end = s.size();
            std::string name(s.substr(i + 1, end - i - 1));
            if (name.empty()) throw QueryError("empty member name in query " + inQuotes(text));
            out.push_back({std::nullopt, name});
            i = end;
        } else {
            throw QueryError("unexpected " + inQuotes(std::string(s.substr(i))) + " in query " + inQuotes(text));
        }
    }
    return out;
}

// "name[0].x" -> "name" and the accessors after it.
std::string_view splitHead(std::string_view s, std::vector<Accessor>& accessors, const std::string& text,
                           bool dotsInHead) {
    // With `dotsInHead`, "clip.walk.speed[0].x" has the head "clip.walk.speed" and the accessors
    // [0] and .x. Without it, "gravity.y" has the head "gravity" and the accessor .y.
    size_t end = s.find_first_of(dotsInHead ? "[" : ".[");
    if (end == std::string_view::npos) end = s.size();
    accessors = parseAccessors(s.substr(end), text);
    // The result is a view into the caller's text, so callers copy it into a string.
    return s.substr(0, end);
}

// Reads "ActivityManager.Activity[4]" as type "ActivityManager", member "Activity" and index 4. A
// type alone leaves `member` empty, which asks whether the component is present.
void parseTypeMember(std::string_view rest, Query& q) {
    size_t dot = rest.find_first_of(".[");
    q.type = std::string(rest.substr(0, dot));
    if (q.type.empty()) throw QueryError("expected a type name in query " + inQuotes(q.text));
    if (dot == std::string_view::npos) return;
    if (rest[dot] == '[')
        throw QueryError("expected " + inQuotes(q.type + ".member") + " in query " + inQuotes(q.text));
    q.member = std::string(splitHead(rest.substr(dot + 1), q.accessors, q.text, true));
    // The head keeps its dots, so empty parts are looked for here: "T.", "T..a", "T.a." and
    // "T.a..b" all fail.
    if (q.member.empty() || q.member.front() == '.' || q.member.back() == '.' ||
        q.member.find("..") != std::string::npos)
        throw QueryError("empty member name in query " + inQuotes(q.text));
}

}  // namespace

Query parseQuery(const std::string& text) {
    Query q;
    q.text = text;
    std::string_view s = text;
    if (s.empty()) throw QueryError("empty query");

    for (const Named& n : kLists) {
        std::string_view w = n.word;
        // The word must end the text or be followed by "[" or ".", so "logs:active" is not taken
        // for the log and goes on as an object query.
        if (s.starts_with(w) && (s.size() == w.size() || s[w.size()] == '[' || s[w.size()] == '.')) {
            q.source = n.source;
            q.accessors = parseAccessors(s.substr(w.size()), text);
            return q;
        }
    }

    // The first colon sets off the prefix; an object query searches again from the end.
    size_t colon = s.find(':');
    if (colon == std::string_view::npos)
        throw QueryError("unknown query " + inQuotes(text) + " (expected \"path:value\", \"pref:Key\", \"log\", ...)");
    std::string_view prefix = s.substr(0, colon);
    std::string_view rest = s.substr(colon + 1);

    if (prefix == "pref") {
        if (rest.empty()) throw QueryError("expected \"pref:Key\", got " + inQuotes(text));
        q.source = Query::Source::Pref;
        // The whole rest is the key, dots, brackets and colons included: "pref:a.b[0]" reads the
        // key "a.b[0]" and has no accessors.
        q.name = std::string(rest);
        return q;
    }
    for (const Fixed& f : kFixed) {
        if (prefix != f.prefix) continue;
        q.source = f.source;
        // The head stops at the first dot, so "physics:gravity.y" yields the name "gravity" and
        // leaves .y as an accessor.
        q.name = std::string(splitHead(rest, q.accessors, text, false));
        if (std::find(f.names.begin(), f.names.end(), q.name) == f.names.end()) {
            std::string known;
            for (const char* n : f.names) known += std::string(known.empty() ? "" : ", ") + f.prefix + ":" + n;
            throw QueryError("unknown query " + inQuotes(text) + " (known: " + known + ")");
        }
        return q;
    }
    if (prefix == "static") {
        q.source = Query::Source::Static;
        parseTypeMember(rest, q);
        // A type alone passes parseTypeMember but means presence, which applies to components and
        // not to statics.
        if (q.member.empty()) throw QueryError("expected \"static:Type.member\", got " + inQuotes(text));
        return q;
    }

    // An object: the path ends at the last ':' (member chains hold none).
    colon = s.rfind(':');
    q.source = Query::Source::Object;
    q.path = std::string(s.substr(0, colon));
    rest = s.substr(colon + 1);
    if (q.path.empty()) throw QueryError("expected an object path before \":\" in query " + inQuotes(text));
    if (rest.empty()) throw QueryError("expected a value after \":\" in query " + inQuotes(text));
    size_t headEnd = rest.find_first_of(".[");
    std::string head(rest.substr(0, headEnd));
    // The whole head is compared: "position.x" is the property "position" with accessor .x, while
    // "positionX" goes on as a component type.
    if (oneOf(head, kObjectProperties)) {
        q.property = head;
        q.accessors = parseAccessors(rest.substr(head.size()), text);
        return q;
    }
    parseTypeMember(rest, q);
    return q;
}

// Built from the same tables the parser reads, so a word added there is listed here too. The forms
// with Key, Type and member are written by hand and need adding when parseQuery learns a new one.
std::vector<std::string> queryForms() {
    std::vector<std::string> out;
    for (const Named& n : kLists) out.push_back(n.word);
    out.push_back("pref:Key");
    for (const Fixed& f : kFixed)
        for (const char* name : f.names) out.push_back(std::string(f.prefix) + ":" + name);
    out.push_back("static:Type.member");
    for (const char* p : kObjectProperties) out.push_back(std::string("path:") + p);
    out.push_back("path:Type");
    out.push_back("path:Type.member");
    return out;
}

bool isSettable(const Query& q) {
    switch (q.source) {
        case Query::Source::Pref:
            return true;
        case Query::Source::Time:
            // The clock's other names, "time" and "frame", can only be read.
            return q.name == "scale" && q.accessors.empty();
        case Query::Source::Audio:
            // "volume" is the one name the parser lets through for audio, so the name needs no
            // test; a second name in kFixed would become settable too.
            return q.accessors.empty();
        case Query::Source::Static:
            return q.accessors.empty();
        case Query::Source::Object:
            // A value is set whole: "position" can be written, "position.x" cannot.
            if (!q.accessors.empty()) return false;
            if (!q.property.empty()) return oneOf(q.property, kSettableProperties);
            // A component without a member stands for its presence, which cannot be written.
            return !q.member.empty();
        // The lists, scene, physics and ui are read-only.
        default:
            return false;
    }
}

}  // namespace app
