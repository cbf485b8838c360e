#include "app/SoakRun.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "app/SoakChecks.h"
#include "platform/audio/SoundOutput.h"
#include "platform/core/Engine.h"
#include "platform/device/UrlOpener.h"
#include "platform/scene/SceneManager.h"
#include "platform/speech/Speech.h"
#include "platform/store/PrefStore.h"
#include "progress/Levels.h"

namespace app {

namespace {

// Between two scenes the soak passes through one with nothing in it, where whatever the engine
// still holds was left behind by the scene before. No scene file can have this name.
const char* kBetween = "(soak: between scenes)";
// The gameplay scene plays the level stored under this key.
const char* kGameplayScene = "GamePlay";
const char* kActivityKey = "Activity";

class Soak {
public:
    Soak(const SoakSettings& settings, std::FILE* out)
        : settings_(settings),
          out_(out),
          rng_(settings.seed),
          player_(engine_, settings.seed ^ 0x9e3779b97f4a7c15ull) {}

    SoakSummary run() {
        auto started = std::chrono::steady_clock::now();
        engine_.log().setEcho(false);
        engine_.setStore(eng::PrefStore::open(
            settings_.save, [&](const std::string& notice) { std::fprintf(out_, "puppy: %s\n", notice.c_str()); }));
        engine_.random().seed(settings_.seed);
        scenes().setSceneDir(settings_.sceneDir);
        scenes().addOverride(kBetween, nlohmann::json{{"objects", nlohmann::json::array()}}, "soak");
        names_ = sceneNames(settings_.sceneDir);
        if (names_.empty()) fail("no scenes in " + settings_.sceneDir);

        // What the engine holds with no scene at all is what every unloaded scene returns to.
        if (load(kBetween)) baseline_ = holdingsOf(engine_);
        if (!names_.empty() && load("Splash")) play();
        changeTo(kBetween);

        s_.gameSeconds = engine_.time().unscaledTime;
        s_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        s_.input = player_.counts();
        s_.rssFinal = residentBytes();
        // Both taken in the empty scene, with nothing of any scene left to hold.
        s_.heapFinal = heapInUse();
        if (s_.heapSettled && s_.heapFinal > s_.heapSettled + allowedMemoryGrowth(s_.heapSettled))
            fail("heap in use grew from " + mib(s_.heapSettled) + " once every scene was visited to " +
                 mib(s_.heapFinal) + " at the end");
        return s_;
    }

private:
    eng::SceneManager& scenes() { return engine_.service<eng::SceneManager>(); }
    double now() const { return engine_.time().unscaledTime; }

    void play() {
        // First a tour of every scene within the first minute, so that what a scene sets up once
        // per process is in place when the heap's baseline is taken; then at random.
        std::vector<Stop> tour = tourStops();
        double tourStay = settings_.settleSeconds / double(tour.size() + 1);
        size_t toured = 0;
        double nextChange = now() + tourStay;
        while (now() < settings_.gameSeconds) {
            // A player's first touch lands in a scene's first frame, once its objects have
            // started; between a load and that frame nothing on screen has been set up yet.
            if (scenes().loads().empty())
                player_.act();
            else
                scenes().clearLoads();
            if (now() >= nextChange && !scenes().loadInFlight()) {
                bool touring = toured < tour.size();
                if (touring && tour[toured].activity >= 0) engine_.store().setInt(kActivityKey, tour[toured].activity);
                // Leaving the tour's last stop, every scene has been visited once.
                changeTo(touring ? tour[toured++].scene : pick(), !touring && !s_.heapSettled);
                nextChange = touring ? now() + tourStay : stay();
            }
            engine_.runFrame(settings_.frameTime);
            ++s_.frames;
            afterFrame();
        }
    }

    // One stop of the first minute's tour: a scene, and for the gameplay scene the level it plays.
    struct Stop {
        std::string scene;
        int activity = -1;
    };
    // Every scene, and the gameplay scene once for each of its levels: each level sets up things
    // of its own the first time it is played (a navigation mesh, traffic, an overlay).
    std::vector<Stop> tourStops() const {
        std::vector<Stop> stops;
        for (const std::string& name : names_) {
            if (name != kGameplayScene) {
                stops.push_back({name});
                continue;
            }
            for (int level = 0; level < Levels::kCount; ++level) stops.push_back({name, level});
        }
        return stops;
    }

    // Leaves the current scene for the empty one, checks what is left, and goes on to `next`;
    // with `baseline`, takes the heap in use there as what it must keep to.
    void changeTo(const std::string& next, bool baseline = false) {
        player_.letGo();
        std::string leaving = engine_.scene().name;
        if (!load(kBetween)) return;
        if (baseline) s_.heapSettled = heapInUse();
        // A load the scene itself asked for may still land; the check waits for a quiet moment.
        if (!scenes().loadInFlight()) {
            ++s_.leftoverChecks;
            std::string excess = excessOver(holdingsOf(engine_), baseline_);
            if (!excess.empty()) fail("left behind by \"" + leaving + "\": " + excess + sinceLastCheck());
        }
        seenSinceCheck_.clear();
        forgetRecords();
        if (next != kBetween && load(next)) ++s_.soakLoads;
    }

    // The headless backends keep every sound, line and address for tests to read; the soak
    // reads none, and fresh ones keep an hour of them from reading as the game's memory.
    void forgetRecords() {
        engine_.service<eng::SoundOutput>().setBackend(nullptr);
        engine_.service<eng::Speech>().setBackend(nullptr);
        engine_.service<eng::UrlOpener>().setBackend(nullptr);
    }

    bool load(const std::string& name) {
        if (!scenes().load(name)) {
            // The loader logged it too: one failure, told once.
            engine_.log().clear();
            fail("load \"" + name + "\": " + scenes().lastError());
            return false;
        }
        engine_.flushEndOfFrame();
        drainLog();
        noteScene();
        return true;
    }

    void afterFrame() {
        drainLog();
        noteScene();
    }

    void noteScene() {
        const std::string& name = engine_.scene().name;
        if (name == current_) return;
        current_ = name;
        if (name == kBetween) return;
        ++s_.sceneChanges;
        s_.visited.insert(name);
        if (seenSinceCheck_.empty() || seenSinceCheck_.back() != name) seenSinceCheck_.push_back(name);
    }

    std::string sinceLastCheck() const {
        if (seenSinceCheck_.size() < 2) return "";
        std::string out = " (scenes since the last check:";
        for (const std::string& n : seenSinceCheck_) out += " \"" + n + "\"";
        return out + ")";
    }

    void drainLog() {
        for (const eng::LogLine& line : engine_.log().lines()) {
            if (line.level != eng::LogLevel::Error) continue;
            if (expectedFault(line.text)) {
                ++s_.expectedFaults;
                continue;
            }
            ++s_.faults;
            if (faults_.add(line.text)) fail("fault in \"" + engine_.scene().name + "\": " + line.text);
        }
        // The soak reads each line once; kept, an hour of lines would be memory that grows.
        engine_.log().clear();
    }

    void fail(const std::string& what) {
        std::fprintf(out_, "%9.2f  FAIL %s\n", now(), what.c_str());
        std::fflush(out_);
        s_.failures.push_back(what);
    }

    double stay() { return now() + std::uniform_real_distribution<double>(settings_.minStay, settings_.maxStay)(rng_); }
    const std::string& pick() { return names_[std::uniform_int_distribution<size_t>(0, names_.size() - 1)(rng_)]; }
    static std::string mib(size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MiB"; }

    const SoakSettings& settings_;
    std::FILE* out_;
    eng::Engine engine_;
    std::mt19937_64 rng_;
    RandomPlayer player_;
    std::vector<std::string> names_;
    Holdings baseline_;
    FaultTally faults_;
    std::string current_;
    std::vector<std::string> seenSinceCheck_;
    SoakSummary s_;
};

}  // namespace

size_t allowedMemoryGrowth(size_t settled) { return std::max<size_t>(settled / 20, size_t(1) << 20); }

std::vector<std::string> sceneNames(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

SoakSummary runSoak(const SoakSettings& settings, std::FILE* out) { return Soak(settings, out).run(); }

void printSummary(const SoakSummary& s, std::FILE* out) {
    auto mib = [](size_t b) { return double(b) / (1024 * 1024); };
    std::fprintf(out, "soak: %.0f s of game time in %.1f s of wall time, %llu frames\n", s.gameSeconds, s.wallSeconds,
                 (unsigned long long)s.frames);
    std::string visited;
    for (const std::string& n : s.visited) visited += (visited.empty() ? "\"" : ", \"") + n + "\"";
    std::fprintf(out, "  scenes: %zu visited (%s), %llu changes, %llu by the soak, %llu leftover checks\n",
                 s.visited.size(), visited.c_str(), (unsigned long long)s.sceneChanges, (unsigned long long)s.soakLoads,
                 (unsigned long long)s.leftoverChecks);
    std::fprintf(out, "  input: %llu stick, %llu keys, %llu clicks, %llu pointer downs, %llu drags, %llu drops\n",
                 (unsigned long long)s.input.stick, (unsigned long long)s.input.keys,
                 (unsigned long long)s.input.clicks, (unsigned long long)s.input.pointerDowns,
                 (unsigned long long)s.input.drags, (unsigned long long)s.input.drops);
    if (s.heapSettled)
        std::fprintf(out,
                     "  memory: heap in use %.1f MiB once every scene was visited, %.1f MiB at the end; %.1f MiB "
                     "resident at the end\n",
                     mib(s.heapSettled), mib(s.heapFinal), mib(s.rssFinal));
    else
        std::fprintf(out, "  memory: heap in use %.1f MiB at the end (too short a run to judge growth)\n",
                     mib(s.heapFinal));
    std::fprintf(out, "  faults: %zu unexpected, %zu that scenes log by design\n", s.faults, s.expectedFaults);
    std::fprintf(out, "soak: %s (%zu failures)\n", s.passed() ? "passed" : "FAILED", s.failures.size());
}

}  // namespace app
