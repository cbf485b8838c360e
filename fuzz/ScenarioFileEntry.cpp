/*
 * Takes fuzzed bytes through the scenario reader and, if they are accepted, through what a
 * scenario leads to: building its inline scenes and storing its prefs. A refusal must carry a
 * description and ends the run. Otherwise both later steps check their results with require, so a
 * wrong answer counts as much as a crash.
 */
#include "app/ScenarioFile.h"
#include "app/ScenarioText.h"
#include "fuzz/FuzzEntries.h"
#include "platform/core/ObjectPath.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/store/PrefStore.h"

namespace fuzz {

namespace {

// Scene files named by a scenario resolve against its folder; the seeds' relative names
// reach the game's scenes from one level below tests/scenarios.
const std::string kFile = PUPPY_SOURCE_DIR "/tests/scenarios/fuzz/fuzzed.json";

// One engine serves all the scenes, with its log echo off to keep the fuzzer's output readable.
// Sources without inline JSON are skipped.
void buildInlineScenes(const app::Scenario& sc) {
    eng::Engine engine;
    engine.log().setEcho(false);
    for (const app::SceneSource& s : sc.scenes) {
        if (s.inlineScene.is_null()) continue;
        eng::SceneBuilder builder(engine, sc.file, "/scenes/" + eng::pointerToken(s.name));
        auto built = builder.build(s.inlineScene, s.name);
        require(built.has_value() == builder.faults().empty(),
                "an inline scene is refused exactly when it has a fault");
        for (const auto& f : builder.faults())
            require(f.rfind(sc.file + ": /scenes/", 0) == 0, "an inline scene's fault names the file and the scene");
        // A successful build is handed over to the caller, so it is discarded here while the
        // engine still exists.
        if (built) eng::discardBuiltScene(engine, *built);
    }
}

// The prefs go into a store before the game starts; each must read back as written.
void storePrefs(const app::Scenario& sc) {
    auto store = eng::PrefStore::inMemory();
    for (const auto& [key, value] : sc.prefs.items()) {
        if (value.is_string())
            store->setString(key, value.get<std::string>());
        else
            store->setInt(key, value.get<int>());
    }
    nlohmann::json back = store->entries();
    // A second pass, after every write, so that a write which disturbs another key is noticed. The
    // defaults differ from likely values to expose a missing key, and an integer must also not
    // read back as a string.
    for (const auto& [key, value] : sc.prefs.items()) {
        if (value.is_string())
            require(store->getString(key, "\x01") == value.get<std::string>(), "a string pref reads back as written");
        else
            require(store->getInt(key, -1) == value.get<int>() && store->getString(key, "\x01") == "\x01",
                    "an integer pref reads back as written");
        // Catches what the defaults cannot: a stored -1 and a missing key both give -1 from
        // getInt.
        require(back.contains(key) && back[key] == value, "every pref is among the store's entries");
    }
}

}  // namespace

void scenarioFile(std::string_view bytes) {
    app::Scenario sc;
    try {
        sc = app::parseScenario(app::parseScenarioText(std::string(bytes)), kFile);
    } catch (const app::ScenarioError& e) {
        require(!app::describe(e, kFile).empty(), "a refusal says why");
        return;
    }
    buildInlineScenes(sc);
    storePrefs(sc);
}

}  // namespace fuzz
