/*
 * Runs the game for a player, in a window or for a fixed number of headless frames. Options are
 * checked first, and only then is the store opened and a Session built around one engine. Store,
 * seed, speech and recorder are set up before the first scene loads, so that they are in place for
 * whatever the scene does while loading. Both ways of running call the same frameDone after a
 * frame, which prints news and feeds the recording.
 */
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/Commands.h"
#include "app/FrameStats.h"
#include "app/GamePaths.h"
#include "app/GameSound.h"
#include "app/Options.h"
#include "app/Recorder.h"
#include "app/RecordingFile.h"
#include "app/ScenarioFile.h"
#include "app/Version.h"
#include "app/WindowedPlay.h"
#include "platform/core/Engine.h"
#include "platform/device/QuitRequest.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"

namespace app {

namespace {

// Seconds of game time per headless frame. The frame count and the recorder's start use the same
// constant, so they have to change together.
constexpr float kFrameTime = 0.02f;

const char* kUsage =
    "usage: puppy [play] [--save PATH] [--scene NAME] [--seed N] [--headless --seconds S [--frame-stats]]\n"
    "                    [--speech-to FILE] [--record FILE] [--size WxH] [--screenshot FILE [--at SECONDS]]\n"
    "Plays the game in a window from the \"Splash\" scene on the player's progress store.\n"
    "  --save PATH    the progress store (default: progress.db in $XDG_DATA_HOME/puppy\n"
    "                 or ~/.local/share/puppy)\n"
    "  --scene NAME   start in that scene instead\n"
    "  --seed N       fix the random generator\n"
    "  --headless     run without a window, printing scene changes and log lines\n"
    "  --seconds S    with --headless: run S seconds of 0.02 s frames, then stop\n"
    "  --frame-stats  with --headless: at the end, print how long the frames took on the clock\n"
    "                 (the median, the 99th percentile and the longest)\n"
    "  --speech-to FILE\n"
    "                 speak into this WAV file instead of the sound output (also headless)\n"
    "  --record FILE  write what the player does as a scenario file that replays it\n"
    "  --size WxH     the window's size in pixels (default 1280x720)\n"
    "  --screenshot FILE\n"
    "                 write a PNG of what the window shows after --at SECONDS of play (0), then stop\n"
    "other commands: puppy scenario FILE..., puppy check FILE..., puppy soak, puppy describe [TYPE...]\n"
    "(each takes --help)\n";

// Finiteness is tested apart from the sign because a NaN is not below 0 and would slip past that
// test.
double seconds(const std::string& text) {
    std::optional<double> v = realNumber(text);
    if (!v || !std::isfinite(*v) || *v < 0)
        throw UsageError("--seconds needs a number of 0 or more, got \"" + text + "\"");
    return *v;
}

// What the headless game shows: log lines and scene changes as they come, stamped with the clock.
class HeadlessOutput {
public:
    explicit HeadlessOutput(eng::Engine& engine) : engine_(engine) {}
    // Prints what is new since the last call. `shownLines_` is an index into the log, so a line is
    // printed once as long as the log only grows. Scenes are compared by name: loading the same
    // scene again prints nothing, and of two changes between calls only the last is shown.
    void flush() {
        const auto& lines = engine_.log().lines();
        for (; shownLines_ < lines.size(); ++shownLines_)
            say(std::string("[") + eng::levelName(lines[shownLines_].level) + "] " + lines[shownLines_].text);
        const std::string& name = engine_.service<eng::SceneManager>().currentName();
        if (name != shownScene_) {
            shownScene_ = name;
            say("scene \"" + name + "\"");
        }
        // Without this, output going into a pipe would sit in the buffer instead of arriving frame
        // by frame.
        std::fflush(stdout);
    }

private:
    // The stamp is the engine's time when the line is printed, not when it was logged; with a
    // flush after each frame the two stay close.
    void say(const std::string& text) { std::printf("%7.2f  %s\n", engine_.time().unscaledTime, text.c_str()); }
    eng::Engine& engine_;
    size_t shownLines_ = 0;
    std::string shownScene_;
};

// What a game being played holds for as long as it runs.
struct Session {
    // Declared first and so destroyed last: `out` keeps a reference to the engine, and the
    // recorder and recording are built on it. Keep the recorder above the recording for the same
    // reason.
    eng::Engine engine;
    HeadlessOutput out{engine};
    std::optional<Recorder> recorder;
    std::optional<RecordingFile> recording;
};

}  // namespace

int playCommand(const std::vector<std::string>& args) {
    Options opts = parseOptions(args, {{"--save", true},
                                       {"--scene", true},
                                       {"--seed", true},
                                       {"--headless", false},
                                       {"--seconds", true},
                                       {"--frame-stats", false},
                                       {"--speech-to", true},
                                       {"--record", true},
                                       {"--size", true},
                                       {"--screenshot", true},
                                       {"--at", true}});
    // Parsing has already finished here, so an unknown option is an error even beside --help.
    if (opts.help) {
        std::printf("puppy %s\n%s", version(), kUsage);
        return 0;
    }
    if (!opts.positional.empty()) throw UsageError("unexpected argument \"" + opts.positional.front() + "\"");
    std::optional<unsigned long long> seed;
    if (opts.has("--seed")) {
        seed = wholeNumber(opts.values["--seed"]);
        if (!seed) throw UsageError("--seed needs a whole number, got \"" + opts.values["--seed"] + "\"");
    }
    bool headless = opts.has("--headless");
    if (opts.has("--seconds") && !headless) throw UsageError("--seconds goes with --headless");
    // From here on headless implies that --seconds is present, which the frame count below relies
    // on.
    if (headless && !opts.has("--seconds")) throw UsageError("--headless needs --seconds S");
    if (opts.has("--frame-stats") && !headless) throw UsageError("--frame-stats goes with --headless");
    if (opts.has("--save")) requireSavePath(opts.values["--save"]);
    if (opts.has("--record") && opts.values["--record"].empty())
        throw UsageError("--record needs a file path, got \"\"");
    if (headless && (opts.has("--size") || opts.has("--screenshot") || opts.has("--at")))
        throw UsageError("--size, --screenshot and --at need the window; leave out --headless");
    WindowedPlay windowed = windowedPlayOptions(opts);
    // A recording replays frame for frame only on frames of the scenario runner's length.
    windowed.fixedFrames = opts.has("--record");
    std::optional<long> frames;
    if (headless) {
        // framesFor gives nothing for a run that is too long, and the error then names the limit.
        frames = framesFor(seconds(opts.values["--seconds"]), kFrameTime);
        if (!frames)
            throw UsageError("--seconds: too long: " + maxSecondsText(kFrameTime) + ", got \"" +
                             opts.values["--seconds"] + "\"");
    }
    std::string save;
    try {
        // defaultSavePath makes its folder, so it is called only when no --save was given. Its
        // failure is turned into a usage error like any other bad path.
        save = opts.has("--save") ? opts.values["--save"] : defaultSavePath();
    } catch (const std::exception& e) {
        throw UsageError(e.what());
    }
    // Tested before the store is opened and before an output file is made, so a refused name
    // leaves the progress untouched.
    for (const char* output : {"--record", "--speech-to", "--screenshot"})
        if (opts.has(output)) refuseStoreAsOutput(output, opts.values[output], save);

    // On the heap: in the browser the frames go on after this call has been left (FrameLoop.h).
    auto session = std::make_unique<Session>();
    eng::Engine& engine = session->engine;
    // HeadlessOutput prints the log lines itself, with time stamps.
    engine.log().setEcho(false);
    // Notices about the store go straight to standard output and do not pass through the engine's
    // log.
    engine.setStore(eng::PrefStore::open(save, [](const std::string& notice) {
        std::printf("puppy: %s\n", notice.c_str());
        std::fflush(stdout);
    }));
    // Seeding comes before the scene loads, so that random numbers drawn during loading repeat as
    // well.
    if (seed) engine.random().seed(*seed);
    // Speech goes into the file asked for, else into the sound output when there is a window;
    // a headless run only records it. Without a sound output the game plays on silently.
    if (opts.has("--speech-to")) speakInto(engine, opts.values["--speech-to"]);
    auto& scenes = engine.service<eng::SceneManager>();
    scenes.setSceneDir(gameSceneDir());
    HeadlessOutput& out = session->out;
    std::string start = opts.has("--scene") ? opts.values["--scene"] : "Splash";
    // The window's loop records through the same recorder: it watches the engine's frames and UI.
    if (opts.has("--record")) {
        // The recorder is told the scene, seed and frame length a replay has to start from.
        // Without --seed the generator is left alone here and kDefaultSeed is noted. The recorder
        // must exist before the recording, which is built from it.
        session->recorder.emplace(engine,
                                  Recorder::Start{start, seed.value_or(eng::Random::kDefaultSeed), kFrameTime});
        session->recording.emplace(*session->recorder, opts.values["--record"]);  // a file that cannot be made is told now
    }
    if (!scenes.load(start)) {
        // Shows the log lines of the failed load before leaving; without this flush they would be
        // lost, as echo is off.
        out.flush();
        return 2;
    }
    engine.flushEndOfFrame();
    // A session that cannot be recorded is not played.
    if (session->recording && !session->recording->write()) return 1;
    out.flush();
    // Holds a plain pointer, so the session must outlive every call of frameDone.
    auto frameDone = [s = session.get()] {
        s->out.flush();
        if (s->recording) s->recording->frameDone(s->engine.time().frame);
    };
    int status = 0;
    // Filled only by the headless loop, which is why --frame-stats is refused without --headless.
    FrameStats stats;
    if (!headless) {
        status = playWindowed(engine, windowed, frameDone);
    } else {
        // The quit request is looked at before each frame, so the frame that asked for it is still
        // printed and recorded.
        for (long i = 0; i < *frames && !engine.service<eng::QuitRequest>().requested(); ++i) {
            stats.runFrame(engine, kFrameTime);
            frameDone();
        }
    }
    if (opts.has("--frame-stats")) std::printf("%s\n", stats.summary().c_str());
    // A last write once the frames are over; if it fails, 1 replaces the status of the run.
    if (session->recording && !session->recording->write()) return 1;
    return status;
}

}  // namespace app
