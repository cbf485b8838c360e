/*
 * Turns a check's JSON into a Matcher tree and tests found values against it. parseMatcher settles
 * the kind and refuses malformed arguments, so matches can read value and inner without checking
 * their shape again. The not, contains and length kinds wrap an inner matcher, and both matching
 * and describing recurse through it. The two describe functions word the expected and the found
 * side of a failed check.
 */
#include "app/Matcher.h"

#include <array>
#include <cmath>

#include "app/ValueText.h"

namespace app {

namespace {

constexpr std::array kMatcherKeys = {"approx", "between", "not", "contains", "length"};

bool isMatcherKey(const std::string& k) {
    for (const char* m : kMatcherKeys)
        if (k == m) return true;
    return false;
}

// Takes 3 or [1, 2]; refuses [] and nested arrays such as [[1]].
bool numberOrVector(const json& j) {
    if (j.is_number()) return true;
    if (!j.is_array() || j.empty()) return false;
    for (const auto& e : j)
        if (!e.is_number()) return false;
    return true;
}

// Numbers within the tolerance, arrays element by element, objects on the members the
// expectation names (an utterance is matched on its text without spelling out its pitch).
bool literalMatches(const json& expected, const json& found, double tol) {
    // Integers and floats mix, and the bound is inclusive: 1.5 against 1.504 passes at a tolerance
    // of 0.01 and fails at 0.001.
    if (expected.is_number() && found.is_number())
        return std::fabs(expected.get<double>() - found.get<double>()) <= tol;
    if (expected.is_array() && found.is_array()) {
        if (expected.size() != found.size()) return false;
        for (size_t i = 0; i < expected.size(); ++i)
            if (!literalMatches(expected[i], found[i], tol)) return false;
        return true;
    }
    if (expected.is_object() && found.is_object()) {
        // Extra members of the found object are ignored, while a named member that is absent fails
        // the match.
        for (const auto& [k, v] : expected.items())
            if (!found.contains(k) || !literalMatches(v, found[k], tol)) return false;
        return true;
    }
    // Strings, booleans, null and values of differing types need plain equality, so the text "1"
    // does not match the number 1.
    return expected == found;
}

// Each element of a vector (or the one number) within [lo, hi].
bool within(const json& lo, const json& hi, const json& found) {
    if (found.is_number()) {
        // A single number needs single-number bounds; a vector bound is not spread over it.
        if (!lo.is_number() || !hi.is_number()) return false;
        double f = found.get<double>();
        return f >= lo.get<double>() && f <= hi.get<double>();
    }
    if (!found.is_array() || !lo.is_array() || lo.size() != found.size() || hi.size() != found.size()) return false;
    // Elements are held to their own pair of bounds: [1, 5] lies within lo [0, 4] and hi [2, 6],
    // both ends included.
    for (size_t i = 0; i < found.size(); ++i)
        if (!within(lo[i], hi[i], found[i])) return false;
    return true;
}

// Elements of an array, members of an object, or bytes of a string, so a two-byte UTF-8 letter
// counts as 2. Numbers, booleans and null have no length.
std::optional<size_t> lengthOf(const json& v) {
    if (v.is_array() || v.is_object()) return v.size();
    if (v.is_string()) return v.get<std::string>().size();
    return std::nullopt;
}

}  // namespace

Matcher parseMatcher(const json& j) {
    Matcher m;
    if (!j.is_object()) {
        m.value = j;
        return m;
    }
    std::string key;
    // The whole object is scanned before a kind is chosen, so that two matcher keys side by side
    // are refused instead of one silently winning.
    for (const auto& [k, v] : j.items())
        if (isMatcherKey(k)) {
            if (!key.empty())
                throw MatcherError("a matcher takes one of approx, between, not, contains, length; found " +
                                   inQuotes(key) + " and " + inQuotes(k));
            key = k;
        }
    if (key.empty()) {
        m.value = j;  // an object literal
        return m;
    }
    // An object with a matcher key may hold nothing else, except tol beside approx: {"between":
    // [0, 1], "tol": 1} is refused.
    for (const auto& [k, v] : j.items())
        if (k != key && !(key == "approx" && k == "tol"))
            throw MatcherError("unknown key " + inQuotes(k) + " in a " + inQuotes(key) + " matcher", pointerKey(k));
    const json& arg = j[key];
    std::string where = pointerKey(key);
    if (key == "approx") {
        m.kind = Matcher::Kind::Approx;
        if (!numberOrVector(arg))
            throw MatcherError("expected a number or a vector, got " + formatValue(arg, 60), where);
        m.value = arg;
        if (j.contains("tol")) {
            if (!j["tol"].is_number() || j["tol"].get<double>() < 0)
                throw MatcherError("expected a tolerance of 0 or more", "/tol");
            m.tol = j["tol"].get<double>();
        }
    } else if (key == "between") {
        m.kind = Matcher::Kind::Between;
        if (!arg.is_array() || arg.size() != 2 || !numberOrVector(arg[0]) || !numberOrVector(arg[1]))
            throw MatcherError("expected [lo, hi], got " + formatValue(arg, 60), where);
        m.value = arg;
    } else {
        m.kind = key == "not"        ? Matcher::Kind::Not
                 : key == "contains" ? Matcher::Kind::Contains
                                     : Matcher::Kind::Length;
        try {
            m.inner = std::make_shared<Matcher>(parseMatcher(arg));
        } catch (MatcherError& e) {
            // The outer key goes in front of the inner suffix, so a fault in an approx inside a
            // not is located by not's key followed by approx's.
            throw MatcherError(e.what(), where + e.where);
        }
        // {"length": 3} is accepted and {"length": 2.5} refused, since a count is whole. Other
        // inner kinds pass this test, as in {"length": {"between": [1, 3]}}.
        if (m.kind == Matcher::Kind::Length && m.inner->kind == Matcher::Kind::Literal &&
            !m.inner->value.is_number_integer())
            throw MatcherError("expected a whole number, got " + formatValue(arg, 60), where);
    }
    return m;
}

bool matches(const Matcher& m, const json& found, double tolerance, bool lines) {
    switch (m.kind) {
        case Matcher::Kind::Literal:
            return literalMatches(m.value, found, tolerance);
        case Matcher::Kind::Approx:
            // A tol of 0 written in the file still counts as given and overrides the caller's
            // tolerance.
            return literalMatches(m.value, found, m.tol.value_or(tolerance));
        case Matcher::Kind::Between:
            return within(m.value[0], m.value[1], found);
        case Matcher::Kind::Not:
            // A plain negation, so it also holds when the value has the wrong shape: not between 0
            // and 1 is true of a string.
            return !matches(*m.inner, found, tolerance, lines);
        case Matcher::Kind::Contains: {
            const Matcher& in = *m.inner;
            // Searching inside text needs a plain string as the inner matcher; other inner
            // matchers are tried on whole array elements.
            bool text = in.kind == Matcher::Kind::Literal && in.value.is_string();
            if (found.is_string())
                return text && found.get<std::string>().find(in.value.get<std::string>()) != std::string::npos;
            if (!found.is_array()) return false;
            for (const auto& e : found) {
                // Part of an element is enough just for log lines. In an ordinary array, ["walk"]
                // does not contain "wal", because the element must match as a whole.
                if (lines && text && e.is_string()) {
                    if (e.get<std::string>().find(in.value.get<std::string>()) != std::string::npos) return true;
                } else if (matches(in, e, tolerance)) {
                    return true;
                }
            }
            return false;
        }
        case Matcher::Kind::Length: {
            std::optional<size_t> n = lengthOf(found);
            // The count becomes a JSON number so that the inner matcher can judge it like another
            // value. A value without a length fails here.
            return n && matches(*m.inner, json(*n), tolerance);
        }
    }
    return false;
}

std::string describeExpected(const Matcher& m, bool lines) {
    switch (m.kind) {
        case Matcher::Kind::Literal:
            return formatValue(m.value);
        case Matcher::Kind::Approx:
            return "approx " + formatValue(m.value) + (m.tol ? " (tol " + formatValue(*m.tol) + ")" : "");
        case Matcher::Kind::Between:
            return "between " + formatValue(m.value[0]) + " and " + formatValue(m.value[1]);
        case Matcher::Kind::Not:
            return "not " + describeExpected(*m.inner, lines);
        case Matcher::Kind::Contains:
            if (lines) return "a line containing " + describeExpected(*m.inner);
            return "contains " + describeExpected(*m.inner);
        case Matcher::Kind::Length:
            return "length " + describeExpected(*m.inner);
    }
    return "?";
}

std::string describeFound(const Matcher& m, const json& found) {
    // A not looks at the same value as the matcher inside it, so the nots are stepped over to find
    // out whether a length is being checked. A value that has no length is shown as it is.
    const Matcher* at = &m;
    while (at->kind == Matcher::Kind::Not) at = at->inner.get();
    if (at->kind == Matcher::Kind::Length) {
        if (std::optional<size_t> n = lengthOf(found))
            return "length " + std::to_string(*n) + ": " + formatValue(found, 120);
    }
    return formatValue(found);
}

}  // namespace app
