#pragma once
// What a check expects of a value: a literal, or {"approx"}, {"between"}, {"not"}, {"contains"},
// {"length"}. Parsed when the file is read.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

using json = nlohmann::json;

struct Matcher {
    enum class Kind { Literal, Approx, Between, Not, Contains, Length };
    Kind kind = Kind::Literal;
    json value;                            // the literal, the approx target, or [lo, hi]
    std::optional<double> tol;             // approx's own tolerance
    std::shared_ptr<const Matcher> inner;  // not, contains, length
};

// A matcher that cannot be used; `where` is the JSON-pointer suffix below the matcher.
struct MatcherError : std::runtime_error {
    MatcherError(std::string message, std::string where = {})
        : std::runtime_error(std::move(message)), where(std::move(where)) {}
    std::string where;
};

Matcher parseMatcher(const json& j);

// `lines`: the value is the engine log, whose lines `contains` searches for the text.
bool matches(const Matcher& m, const json& found, double tolerance, bool lines = false);

// "true", "approx 1.5 (tol 0.01)", "not between 0 and 1", "a line containing \"x\"".
std::string describeExpected(const Matcher& m, bool lines = false);
// The found value as this matcher looks at it ("length 3" for a length check).
std::string describeFound(const Matcher& m, const json& found);

}  // namespace app
