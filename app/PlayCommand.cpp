#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/Commands.h"
#include "app/GamePaths.h"
#include "app/Options.h"
#include "app/ScenarioFile.h"
#include "app/Version.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/speech/Speech.h"
#include "platform/speech/espeak/EspeakSpeechBackend.h"
#include "platform/store/PrefStore.h"

namespace app {

namespace {

constexpr float kFrameTime = 0.02f;

const char* kUsage =
    "usage: puppy [play] [--save PATH] [--scene NAME] [--seed N] [--headless --seconds S] [--speech-to FILE]\n"
    "Plays the game from the \"Splash\" scene on the player's progress store.\n"
    "  --save PATH    the progress store (default: progress.db in $XDG_DATA_HOME/puppy\n"
    "                 or ~/.local/share/puppy)\n"
    "  --scene NAME   start in that scene instead\n"
    "  --seed N       fix the random generator\n"
    "  --headless     run without a window, printing scene changes and log lines\n"
    "  --seconds S    with --headless: run S seconds of 0.02 s frames, then stop\n"
    "  --speech-to FILE\n"
    "                 speak into this WAV file instead of the sound output (also headless)\n"
    "other commands: puppy scenario FILE..., puppy check FILE..., puppy soak (each takes --help)\n";

unsigned long long wholeNumber(const std::string& option, const std::string& text) {
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (text.empty() || text[0] == '-' || *end != '\0' || errno == ERANGE)
        throw UsageError(option + " needs a whole number, got \"" + text + "\"");
    return v;
}

double seconds(const std::string& text) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v) || v < 0)
        throw UsageError("--seconds needs a number of 0 or more, got \"" + text + "\"");
    return v;
}

// The store is a file: SQLite takes "" and ":memory:" for a store in memory and "file:..." for
// a URI, and the player's progress would be kept nowhere.
void checkSavePath(const std::string& text) {
    if (text.empty()) throw UsageError("--save needs a file path, got \"\"");
    if (text == ":memory:" || text.starts_with("file:"))
        throw UsageError("--save needs a file path, not a SQLite name, got \"" + text + "\"");
}

// What the headless game shows: log lines and scene changes as they come, stamped with the clock.
class HeadlessOutput {
public:
    explicit HeadlessOutput(eng::Engine& engine) : engine_(engine) {}
    void flush() {
        const auto& lines = engine_.log().lines();
        for (; shownLines_ < lines.size(); ++shownLines_)
            say(std::string("[") + eng::levelName(lines[shownLines_].level) + "] " + lines[shownLines_].text);
        const std::string& name = engine_.service<eng::SceneManager>().currentName();
        if (name != shownScene_) {
            shownScene_ = name;
            say("scene \"" + name + "\"");
        }
        std::fflush(stdout);
    }

private:
    void say(const std::string& text) { std::printf("%7.2f  %s\n", engine_.time().unscaledTime, text.c_str()); }
    eng::Engine& engine_;
    size_t shownLines_ = 0;
    std::string shownScene_;
};

}  // namespace

int playCommand(const std::vector<std::string>& args) {
    Options opts = parseOptions(args, {{"--save", true},
                                       {"--scene", true},
                                       {"--seed", true},
                                       {"--headless", false},
                                       {"--seconds", true},
                                       {"--speech-to", true}});
    if (opts.help) {
        std::printf("puppy %s\n%s", version(), kUsage);
        return 0;
    }
    if (!opts.positional.empty()) throw UsageError("unexpected argument \"" + opts.positional.front() + "\"");
    std::optional<unsigned long long> seed;
    if (opts.has("--seed")) seed = wholeNumber("--seed", opts.values["--seed"]);
    bool headless = opts.has("--headless");
    if (opts.has("--seconds") && !headless) throw UsageError("--seconds goes with --headless");
    if (headless && !opts.has("--seconds")) throw UsageError("--headless needs --seconds S");
    if (opts.has("--save")) checkSavePath(opts.values["--save"]);
    if (!headless) {
        std::fprintf(stderr,
                     "puppy: there is no window backend yet; run without one: puppy play --headless --seconds S\n");
        return 2;
    }
    double runFor = seconds(opts.values["--seconds"]);
    std::optional<long> frames = framesFor(runFor, kFrameTime);
    if (!frames)
        throw UsageError("--seconds: too long: " + maxSecondsText(kFrameTime) + ", got \"" + opts.values["--seconds"] +
                         "\"");
    std::string save;
    try {
        save = opts.has("--save") ? opts.values["--save"] : defaultSavePath();
    } catch (const std::exception& e) {
        throw UsageError(e.what());
    }

    eng::Engine engine;
    engine.log().setEcho(false);
    engine.setStore(eng::PrefStore::open(save, [](const std::string& notice) {
        std::printf("puppy: %s\n", notice.c_str());
        std::fflush(stdout);
    }));
    if (seed) engine.random().seed(*seed);
    // Speech goes into the file asked for, else to the sound output when there is a window;
    // a headless run only records it. Without a sound output the game plays on silently.
    auto& speech = engine.service<eng::Speech>();
    try {
        if (opts.has("--speech-to"))
            speech.setBackend(std::make_unique<eng::EspeakSpeechBackend>(opts.values["--speech-to"]));
        else if (!headless)
            speech.setBackend(std::make_unique<eng::EspeakSpeechBackend>());
    } catch (const std::runtime_error& e) {
        if (opts.has("--speech-to")) throw UsageError(e.what());
        engine.log().warning(std::string("speech: ") + e.what());
    }
    auto& scenes = engine.service<eng::SceneManager>();
    scenes.setSceneDir(gameSceneDir());
    HeadlessOutput out(engine);
    std::string start = opts.has("--scene") ? opts.values["--scene"] : "Splash";
    if (!scenes.load(start)) {
        out.flush();
        return 2;
    }
    engine.flushEndOfFrame();
    out.flush();
    for (long i = 0; i < *frames; ++i) {
        engine.runFrame(kFrameTime);
        out.flush();
    }
    return 0;
}

}  // namespace app
