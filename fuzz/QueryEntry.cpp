#include "app/Matcher.h"
#include "app/Query.h"
#include "app/ScenarioText.h"
#include "fuzz/FuzzEntries.h"

namespace fuzz {

namespace {

void matcher(std::string_view text, const app::Query* query) {
    // Read as a scenario file's values are, with its limits.
    app::json j;
    try {
        j = app::json(app::parseScenarioText(std::string(text)));
    } catch (const app::ScenarioError&) {
        return;
    }
    app::Matcher m;
    try {
        m = app::parseMatcher(j);
    } catch (const app::MatcherError&) {
        return;
    }
    // A check compares the matcher with whatever the query read: here the matcher's own value,
    // its JSON, and the value read through the query's accessors from it.
    std::vector<app::json> found = {m.value, j, app::json(), app::json::array({"a line", 1, 2.5})};
    if (query) {
        app::QueryValue v = app::applyAccessors(j, query->accessors);
        if (v.ok()) found.push_back(v.value);
    }
    for (const auto& f : found) {
        for (bool lines : {false, true}) {
            app::matches(m, f, 1e-4, lines);
            require(!app::describeExpected(m, lines).empty(), "an expectation is described");
        }
        app::describeFound(m, f);
    }
}

}  // namespace

void queryAndMatcher(std::string_view bytes) {
    size_t cut = bytes.find('\n');
    std::string_view queryText = bytes.substr(0, cut);
    std::optional<app::Query> query;
    try {
        query = app::parseQuery(std::string(queryText));
        app::isSettable(*query);
    } catch (const app::QueryError& e) {
        require(*e.what() != '\0', "a query refusal says why");
    }
    if (cut != std::string_view::npos) matcher(bytes.substr(cut + 1), query ? &*query : nullptr);
}

}  // namespace fuzz
