/*
 * Turns the arguments of a soak into SoakSettings, hands them to runSoak and makes the summary's
 * verdict the exit status. Bad options leave as UsageError before anything is played. The store is
 * either the path given or a file in a temporary folder, whose lifetime is tied to soakCommand's
 * scope.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/Commands.h"
#include "app/GamePaths.h"
#include "app/Options.h"
#include "app/SoakRun.h"
#include "app/Version.h"

namespace app {

namespace {

const char* kUsage =
    "usage: puppy soak [--minutes M] [--seed N] [--save PATH]\n"
    "Plays the whole game headless from the \"Splash\" scene with random stick, key, button and\n"
    "drag input and random scene changes, as fast as the frames run, and fails (status 1) on a\n"
    "fault in the log, anything an unloaded scene leaves behind, or a heap in use that grows more\n"
    "than 5 % (at least 1 MiB) after every scene was visited (within the first minute).\n"
    "  --minutes M    minutes of game time (default 60)\n"
    "  --seed N       the seed of the random player (default 1)\n"
    "  --save PATH    the progress store (default: a new one in a temporary folder, removed after)\n";

constexpr double kMostMinutes = 1e6;

double minutesOption(const std::string& text) {
    std::optional<double> v = realNumber(text);
    // The finite test has to be there: a NaN compares false with everything, so it would slip past
    // both range checks.
    if (!v || !std::isfinite(*v) || *v <= 0 || *v > kMostMinutes)
        throw UsageError("--minutes needs a number above 0 and at most " + std::to_string(int(kMostMinutes)) +
                         ", got \"" + text + "\"");
    return *v;
}

// A store of its own, so that a soak never plays on the player's progress.
struct TempStore {
    std::filesystem::path dir;
    TempStore() {
        // mkdtemp writes the folder's real name over the six X's in place, so the pattern is a
        // mutable string and is copied to `dir` only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "puppy-soak-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw UsageError("cannot make a temporary folder for the store");
        dir = pattern;
    }
    ~TempStore() {
        // With an error code, a failed removal is ignored; an exception leaving a destructor would
        // end the program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace

int soakCommand(const std::vector<std::string>& args) {
    Options opts = parseOptions(args, {{"--minutes", true}, {"--seed", true}, {"--save", true}});
    if (opts.help) {
        std::printf("puppy %s\n%s", version(), kUsage);
        return 0;
    }
    if (!opts.positional.empty()) throw UsageError("unexpected argument \"" + opts.positional.front() + "\"");
    SoakSettings settings;
    if (opts.has("--minutes")) settings.gameSeconds = minutesOption(opts.values["--minutes"]) * 60;
    if (opts.has("--seed")) {
        std::optional<unsigned long long> seed = wholeNumber(opts.values["--seed"]);
        if (!seed) throw UsageError("--seed needs a whole number, got \"" + opts.values["--seed"] + "\"");
        settings.seed = *seed;
    }
    settings.sceneDir = gameSceneDir();
    // Declared outside the branch so that the folder outlasts runSoak; it goes on return or when
    // an exception unwinds. emplace builds it in place, since a temporary copy's destructor would
    // delete the folder.
    std::optional<TempStore> temp;
    if (opts.has("--save")) {
        requireSavePath(opts.values["--save"]);
        settings.save = opts.values["--save"];
    } else {
        temp.emplace();
        settings.save = (temp->dir / "progress.db").string();
    }
    SoakSummary summary = runSoak(settings, stdout);
    printSummary(summary, stdout);
    return summary.passed() ? 0 : 1;
}

}  // namespace app
