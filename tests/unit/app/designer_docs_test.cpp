// The pages a level designer reads beside the generated reference (docs/scenes.md,
// docs/scenarios.md) name every form the program takes, so that a new query, step, scenario key,
// kind of value or kind of asset cannot go in without saying how it is written.
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/Query.h"
#include "app/ScenarioFile.h"
#include "platform/core/AssetKinds.h"
#include "platform/core/TypeInfo.h"

namespace {

std::string page(const std::string& name) {
    std::ifstream in(std::string(PUPPY_SOURCE_DIR) + "/docs/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> split(const std::string& list, const std::string& sep) {
    std::vector<std::string> out;
    for (size_t from = 0;;) {
        size_t at = list.find(sep, from);
        out.push_back(list.substr(from, at - from));
        if (at == std::string::npos) return out;
        from = at + sep.size();
    }
}

// The kinds the first column of the page's "## Values" table names: "bool", "scene object", ...
std::set<std::string> valueKinds(const std::string& doc) {
    std::set<std::string> kinds;
    size_t at = doc.find("\n## Values\n");
    if (at == std::string::npos) return kinds;
    const size_t end = doc.find("\n## ", at + 1);
    std::istringstream lines(doc.substr(at, end - at));
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("| ") || line.starts_with("| type ")) continue;
        for (const std::string& kind : split(line.substr(2, line.find(" |", 2) - 2), ", ")) kinds.insert(kind);
    }
    return kinds;
}

// "array of door record" -> "door record", "enumeration: Dog, Boy" -> "enumeration", "Button" -> "component".
std::string kindOf(std::string type) {
    while (type.starts_with("array of ")) type.erase(0, 9);
    if (type.starts_with("enumeration")) return "enumeration";
    if (eng::TypeRegistry::instance().find(type)) return "component";
    return type;
}

TEST(DesignerDocs, TheScenarioPageNamesEveryQueryStepAndKeyTheRunnerTakes) {
    const std::string doc = page("scenarios.md");
    ASSERT_FALSE(doc.empty()) << "no docs/scenarios.md";
    for (const std::string& query : app::queryForms()) EXPECT_NE(doc.find("`" + query + "`"), std::string::npos) << query;
    for (const std::string& verb : app::stepVerbs()) EXPECT_NE(doc.find("{\"" + verb + "\""), std::string::npos) << verb;
    for (const std::string& key : app::scenarioKeys()) EXPECT_NE(doc.find("| `" + key + "` |"), std::string::npos) << key;
}

TEST(DesignerDocs, TheScenePageSaysHowEveryKindOfValueAndAssetIsWritten) {
    const std::string doc = page("scenes.md");
    const std::set<std::string> explained = valueKinds(doc);
    ASSERT_FALSE(explained.empty()) << "docs/scenes.md has no \"## Values\" table";
    std::set<std::string> used;
    for (const eng::TypeInfo* type : eng::TypeRegistry::instance().all()) {
        for (const auto& field : type->fields)
            if (!field.type.empty()) used.insert(kindOf(field.type));
        for (const auto& op : type->ops)
            if (!op.argType.empty()) used.insert(kindOf(op.argType));
    }
    for (const std::string& kind : used) EXPECT_TRUE(explained.count(kind)) << kind;
    for (const std::string& section : split(eng::AssetKinds::sections(), ", "))
        EXPECT_NE(doc.find("| `" + section + "` |"), std::string::npos) << section;
}

}  // namespace
