/*
 * Derives the starting inputs for each fuzz target from the project's own scenes and scenarios.
 * Scenario files serve as they are, and are also parsed and mined for inline scenes, check queries
 * and prefs. The prefs are written through a real store, whose file bytes become the seed. Nothing
 * is cached, so each request reads the folders again.
 */
#include "fuzz/Seeds.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzEntries.h"
#include "platform/store/PrefStore.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;
using ojson = nlohmann::ordered_json;

std::string contents(const fs::path& p) {
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file under `folder` ending in .json, in a stable order, named by its path below it.
std::vector<Seed> jsonFiles(const fs::path& folder) {
    std::vector<Seed> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".json")
            out.push_back({fs::relative(e.path(), folder).string(), contents(e.path())});
    // Directory iteration has no set order, hence the sort. Slashes are replaced because the name
    // becomes a single file name: "a/b.json" turns into "a_b.json".
    std::sort(out.begin(), out.end(), [](const Seed& a, const Seed& b) { return a.name < b.name; });
    for (Seed& s : out) std::replace(s.name.begin(), s.name.end(), '/', '_');
    return out;
}

std::vector<Seed> scenarios() { return jsonFiles(fs::path(PUPPY_SOURCE_DIR) / "tests/scenarios"); }

std::vector<ojson> parsedScenarios() {
    std::vector<ojson> out;
    for (const Seed& s : scenarios()) {
        // With exceptions off, bad JSON comes back as a discarded value, which is not an object,
        // so such a file is left out here though it still serves as a scenario seed.
        ojson j = ojson::parse(s.bytes, nullptr, false);
        if (j.is_object()) out.push_back(std::move(j));
    }
    return out;
}

std::vector<Seed> scenes() {
    std::vector<Seed> out = jsonFiles(fs::path(PUPPY_SOURCE_DIR) / "scenes");
    // Counts on across all scenarios, so two scenes of the same name in different files still get
    // distinct seed names.
    size_t n = 0;
    for (const ojson& sc : parsedScenarios())
        if (sc.contains("scenes") && sc["scenes"].is_object())
            for (const auto& [name, scene] : sc["scenes"].items())
                if (scene.is_object()) out.push_back({"inline-" + std::to_string(n++), scene.dump(2)});
    return out;
}

// Builds inputs in the form queryAndMatcher splits: the query, a newline, then the matcher as
// JSON. A printed query has no matcher and so no newline, which exercises the query reader alone.
std::vector<Seed> checks() {
    std::vector<std::string> lines;
    for (const ojson& sc : parsedScenarios()) {
        if (!sc.contains("steps") || !sc["steps"].is_array()) continue;
        for (const ojson& step : sc["steps"]) {
            if (!step.is_object()) continue;
            for (const char* verb : {"expect", "until", "set"})
                if (step.contains(verb) && step[verb].is_object())
                    for (const auto& [query, matcher] : step[verb].items())
                        lines.push_back(query + "\n" + matcher.dump());
            if (step.contains("print") && step["print"].is_array())
                for (const ojson& q : step["print"])
                    if (q.is_string()) lines.push_back(q.get<std::string>());
        }
    }
    // unique drops only neighbouring duplicates, so the sort must come first. Numbering afterwards
    // leaves no gaps.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    std::vector<Seed> out;
    for (size_t i = 0; i < lines.size(); ++i) out.push_back({"check-" + std::to_string(i), lines[i]});
    return out;
}

// A store as the game leaves it: closed, its log folded back into the file.
std::string storeHolding(const ojson& prefs) {
    fs::path file = fs::path(scratchDir()) / "seed-store" / "progress.db";
    // Starts from an empty folder, so prefs from an earlier call cannot show up in this seed.
    fs::remove_all(file.parent_path());
    {
        // The inner block ends the store's life before its file is read below. Values that are
        // neither strings nor integers are passed over.
        auto store = eng::PrefStore::open(file.string(), [](const std::string&) {});
        for (const auto& [key, value] : prefs.items()) {
            if (value.is_string())
                store->setString(key, value.get<std::string>());
            else if (value.is_number_integer())
                store->setInt(key, value.get<int>());
        }
    }
    std::string bytes = contents(file);
    fs::remove_all(file.parent_path());
    return bytes;
}

std::vector<Seed> stores() {
    ojson all = ojson::object();
    // update overwrites equal keys, so if one scenario sets a pref to 1 and a later one to 2, the
    // seed holds 2.
    for (const ojson& sc : parsedScenarios())
        if (sc.contains("prefs") && sc["prefs"].is_object()) all.update(sc["prefs"]);
    return {{"empty-store", storeHolding(ojson::object())}, {"scenario-prefs", storeHolding(all)}};
}

}  // namespace

// The names must match those in targets(). An unknown one gets an empty list, which the replay
// test reports as a failure.
std::vector<Seed> seeds(const std::string& target) {
    if (target == "scene") return scenes();
    if (target == "scenario") return scenarios();
    if (target == "query") return checks();
    if (target == "store") return stores();
    return {};
}

}  // namespace fuzz
