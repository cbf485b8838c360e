// Loading a generated 10,000-object scene file (nested objects, a few components each with
// fields and references), beside the least a load does: reading the file and parsing it with
// simdjson into its document (DOM), as the loader does.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"

namespace {

// Carried by every generated object, it makes the loader read a number, a vector, a string and a
// reference to another object. Hit does nothing: it is there as the operation that the onHit
// events of SceneBenchLink name.
class SceneBenchMover : public eng::Component {
    ENG_COMPONENT(SceneBenchMover)
public:
    void onActivate() { ++activations; }
    void Hit() {}
    float speed = 0;
    eng::Vec3 offset;
    std::string label;
    eng::Ref<eng::GameObject> target;
    // Not described to the type builder below, so it is no part of the scene file's fields;
    // onActivate alone raises it.
    int activations = 0;
};
ENG_DESCRIBE(SceneBenchMover, t) {
    t.field("speed", &SceneBenchMover::speed);
    t.field("offset", &SceneBenchMover::offset);
    t.field("label", &SceneBenchMover::label);
    t.field("target", &SceneBenchMover::target);
    t.op("Hit", &SceneBenchMover::Hit);
}

// Carried by every second object, it adds the costlier kinds of field: a reference to a component,
// an asset, an event list and a list of numbers.
class SceneBenchLink : public eng::Component {
    ENG_COMPONENT(SceneBenchLink)
public:
    eng::Ref<SceneBenchMover> peer;
    eng::AssetRef<eng::AudioClip> clip;
    eng::EventList onHit;
    std::vector<int> weights;
};
ENG_DESCRIBE(SceneBenchLink, t) {
    t.field("peer", &SceneBenchLink::peer);
    t.field("clip", &SceneBenchLink::clip);
    t.field("onHit", &SceneBenchLink::onHit);
    t.field("weights", &SceneBenchLink::weights);
}

constexpr int kRoots = 100, kChildren = 9, kGrandchildren = 10;  // 100 + 900 + 9000 objects

// References point forward and backward: each object names the next root's first child.
std::string generateScene() {
    using nlohmann::json;
    json clips = json::object();
    // Eight clips, clip0 to clip7, with lengths from 0.5 to 7.5. The count must cover the n % 8
    // used for the clip references below.
    for (int i = 0; i < 8; ++i) clips["clip" + std::to_string(i)] = {{"length", 0.5 + i}, {"file", "audio/c.wav"}};
    json objects = json::array();
    int n = 0;
    // Makes one object without children. The counter n is shared by all calls, so objects are
    // numbered parent first: R0 is 1, R0/C0 is 2, R0/C0/G0 is 3.
    auto object = [&](const std::string& name, const std::string& path, int root) {
        // The remainder wraps the last root round: R0 names R1/C0, further on in the file, while
        // R99 names R0/C0, far behind it.
        std::string other = "R" + std::to_string((root + 1) % kRoots) + "/C0";
        json components = json::array();
        components.push_back(
            {{"type", "SceneBenchMover"}, {"speed", 1.5}, {"offset", {1, 2, 3}}, {"label", name}, {"target", other}});
        // Even numbers get the link, so half of the 10,000 objects carry two components. Its peer
        // is the object's own path, and as n is even here, only clip0, clip2, clip4 and clip6 are
        // named: object 10 takes clip2.
        if (++n % 2 == 0)
            components.push_back({{"type", "SceneBenchLink"},
                                  {"peer", path},
                                  {"clip", "clip:clip" + std::to_string(n % 8)},
                                  {"onHit", {{{"target", other}, {"call", "SceneBenchMover.Hit"}}}},
                                  {"weights", {1, 2, 3}}});
        return json{{"name", name}, {"tag", "Untagged"}, {"position", {n, 0, 1}}, {"components", components}};
    };
    for (int r = 0; r < kRoots; ++r) {
        std::string rn = "R" + std::to_string(r);
        json root = object(rn, rn, r);
        root["children"] = json::array();
        for (int c = 0; c < kChildren; ++c) {
            std::string cn = "C" + std::to_string(c), cp = rn + "/" + cn;
            json child = object(cn, cp, r);
            child["children"] = json::array();
            for (int g = 0; g < kGrandchildren; ++g) {
                std::string gn = "G" + std::to_string(g);
                child["children"].push_back(object(gn, cp + "/" + gn, r));
            }
            // Moved in only once its grandchildren are in place, since the parent's array holds
            // its own value and later changes to child would not reach it. The move also spares a
            // deep copy of the subtree.
            root["children"].push_back(std::move(child));
        }
        objects.push_back(std::move(root));
    }
    return json{{"assets", {{"clips", clips}}}, {"objects", objects}}.dump();
}

struct SceneFileOnDisk {
    SceneFileOnDisk() {
        // A writable array and not a literal pointer, because mkdtemp replaces the X characters in
        // place.
        char pattern[] = "/tmp/puppy-scene-bench-XXXXXX";
        dir = mkdtemp(pattern);
        text = generateScene();
        // The unnamed stream closes at the end of this statement, so the whole text is written out
        // before a benchmark opens the file.
        std::ofstream(dir + "/Big.json") << text;
    }
    ~SceneFileOnDisk() { std::filesystem::remove_all(dir); }
    std::string dir, text;
};

// Generated at the first call and shared by all the benchmarks here, so the cost of making it must
// stay outside their timed loops; the directory goes when the static is destroyed at exit.
const SceneFileOnDisk& sceneFile() {
    static SceneFileOnDisk file;
    return file;
}

// The baseline: a fresh parser reads and parses the file, as each load does.
void parseFile(const std::string& path) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // The get call returns an error code, zero on success. The element points into the parser's
    // memory, so it must not outlive this function.
    if (parser.load(path).get(root)) throw std::runtime_error("simdjson refused " + path);
    benchmark::DoNotOptimize(root);
}

void BM_SceneFileParseOnly(benchmark::State& state) {
    const std::string path = sceneFile().dir + "/Big.json";
    for (auto _ : state) parseFile(path);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sceneFile().text.size()));
}
BENCHMARK(BM_SceneFileParseOnly)->Unit(benchmark::kMillisecond);

// Read, parse and build the detached scene; then freed (no lifecycle).
void BM_SceneFileBuildDetached(benchmark::State& state) {
    eng::Engine engine;
    engine.log().setEcho(false);
    std::string path = sceneFile().dir + "/Big.json";
    for (auto _ : state) {
        std::vector<std::string> faults;
        auto built = eng::buildSceneFile(engine, path, "Big", faults);
        if (!built) {
            state.SkipWithError(faults.empty() ? "refused" : faults.front().c_str());
            // SkipWithError only marks the run as failed; the loop has to be left by hand.
            break;
        }
        // Freed inside the timed loop, so that detached scenes do not pile up in the one engine
        // from one iteration to the next.
        eng::discardBuiltScene(engine, *built);
    }
    state.counters["objects"] = kRoots * (1 + kChildren * (1 + kGrandchildren));
}
BENCHMARK(BM_SceneFileBuildDetached)->Unit(benchmark::kMillisecond);

// The loader's own share: building (and freeing) the detached scene from text parsed once.
void BM_SceneBuildFromParsedDocument(benchmark::State& state) {
    eng::Engine engine;
    engine.log().setEcho(false);
    // Must outlive the loop: scene is a view into the document this parser owns, and each
    // iteration builds from it again.
    simdjson::dom::parser parser;
    simdjson::dom::element scene;
    if (auto fault = eng::parseSceneJson(sceneFile().text, parser, scene)) {
        state.SkipWithError(fault->message.c_str());
        return;
    }
    for (auto _ : state) {
        eng::SceneBuilder builder(engine, "Big.json");
        auto built = builder.buildDocument(scene, "Big");
        if (!built) {
            state.SkipWithError(builder.faults().front().c_str());
            break;
        }
        eng::discardBuiltScene(engine, *built);
    }
}
BENCHMARK(BM_SceneBuildFromParsedDocument)->Unit(benchmark::kMillisecond);

// A whole load by name: read, parse, build, then the swap (the previous copy's destruction
// and the new one's creation and activation). ofParseOnly is its time over the baseline's
// (BM_SceneFileParseOnly), the two timed in turns so that both see the same load on the machine.
void BM_SceneLoad10k(benchmark::State& state) {
    eng::Engine engine;
    engine.log().setEcho(false);
    auto& scenes = engine.service<eng::SceneManager>();
    scenes.setSceneDir(sceneFile().dir);
    // The flush is part of the load, so work left for the end of the frame is counted in it. A
    // refused load returns before the flush.
    auto load = [&] {
        if (!scenes.load("Big")) return false;
        engine.flushEndOfFrame();
        return true;
    };
    for (auto _ : state)
        if (!load()) {
            state.SkipWithError(scenes.lastError().c_str());
            // Returns instead of breaking out, so the comparison below does not run on a scene
            // that failed to load.
            return;
        }
    const std::string path = sceneFile().dir + "/Big.json";
    double loads = 0, parses = 0;
    // These ten rounds run after the benchmark's own loop and so do not enter its reported time;
    // they only feed ofParseOnly.
    for (int round = 0; round < 10; ++round) {
        auto start = std::chrono::steady_clock::now();
        load();
        auto middle = std::chrono::steady_clock::now();
        parseFile(path);
        auto end = std::chrono::steady_clock::now();
        loads += std::chrono::duration<double>(middle - start).count();
        parses += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["objects"] = kRoots * (1 + kChildren * (1 + kGrandchildren));
    // A ratio of the sums: loads of 3 s in total beside parses of 1 s give 3.
    state.counters["ofParseOnly"] = loads / parses;
}
BENCHMARK(BM_SceneLoad10k)->Unit(benchmark::kMillisecond);

}  // namespace
