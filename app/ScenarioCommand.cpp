#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/Commands.h"
#include "app/FrameStats.h"
#include "app/GamePaths.h"
#include "app/Options.h"
#include "app/Report.h"
#include "app/ScenarioRun.h"
#include "app/Version.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// A fresh temporary store folder for `file`'s run; "" when none can be made, the outcome then
// unusable and a line saying so.
std::string storeDirFor(const std::string& file, FileOutcome& outcome) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/puppy-scenario-XXXXXX";
    if (::mkdtemp(pattern.data())) return pattern;
    std::printf("%s: cannot make a temporary store folder: %s\n", file.c_str(), std::strerror(errno));
    outcome.unusable = true;
    return {};
}

#ifdef PUPPY_NO_PROCESSES
// No child to run it in (a browser page): the file runs here, and the page that runs it runs
// no other, so what it does to the process still touches no other file's run.
FileOutcome runFile(const std::string& file, const std::string& sceneDir, bool frameStats) {
    FileOutcome outcome;
    std::string dir = storeDirFor(file, outcome);
    if (dir.empty()) return outcome;
    OutcomeReport report(outcome);
    try {
        runScenario(file, dir, sceneDir, report, frameStats);
    } catch (const std::exception& e) {
        report.failed(file + ": stopped: " + e.what());
        report.finished();
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return outcome;
}
#else
// Runs the file in a child: whatever the scenario does to the process (statics, a crash)
// stays there.
FileOutcome runFile(const std::string& file, const std::string& sceneDir, bool frameStats) {
    FileOutcome outcome;
    std::string dir = storeDirFor(file, outcome);
    if (dir.empty()) return outcome;
    int fds[2];
    if (::pipe(fds) != 0) {
        std::printf("%s: cannot start: %s\n", file.c_str(), std::strerror(errno));
        fs::remove_all(dir);
        outcome.unusable = true;
        return outcome;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        PipeReport report(fds[1]);
        try {
            runScenario(file, dir, sceneDir, report, frameStats);
        } catch (const std::exception& e) {
            report.failed(file + ": stopped: " + e.what());
            report.finished();
        }
        ::close(fds[1]);
        std::fflush(stderr);
        ::_exit(0);
    }
    ::close(fds[1]);
    if (pid < 0) {
        std::printf("%s: cannot start: %s\n", file.c_str(), std::strerror(errno));
        ::close(fds[0]);
        fs::remove_all(dir);
        outcome.unusable = true;
        return outcome;
    }

    // Each byte is looked at once: a record line of many megabytes costs its length, not its
    // length times the reads it took.
    std::string pending;
    size_t lineStart = 0, scanned = 0;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(buf, size_t(n));
        for (size_t nl; (nl = pending.find('\n', scanned)) != std::string::npos; scanned = lineStart = nl + 1)
            takeRecord(pending.substr(lineStart, nl - lineStart), outcome);
        scanned = pending.size();
        if (lineStart > 0) {
            pending.erase(0, lineStart);
            scanned -= lineStart;
            lineStart = 0;
        }
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::error_code ec;
    fs::remove_all(dir, ec);

    if (!outcome.finished) {
        std::string where = outcome.step >= 0 ? " in /steps/" + std::to_string(outcome.step) : " before its first step";
        std::string how = WIFSIGNALED(status) ? std::string(strsignal(WTERMSIG(status)))
                                              : "exit status " + std::to_string(WEXITSTATUS(status));
        std::printf("%s: crashed%s (%s)\n", file.c_str(), where.c_str(), how.c_str());
        ++outcome.failed;
    }
    return outcome;
}
#endif

const char* kUsage =
    "usage: puppy scenario [--frame-stats] FILE...\n"
    "Runs scenario files, each in a fresh process on a fresh temporary store, and prints a line\n"
    "for each failed check, then \"N passed, M failed\" (and \", R refused\" for files that could not\n"
    "be used).\n"
    "  --frame-stats  before that line, print how long each file's frames took on the clock (the\n"
    "                 median, the 99th percentile and the longest), and all files' together\n"
    "Exit status: 0 all checks passed, 1 a check failed, 2 a file could not be used.\n";

}  // namespace

int runScenarioFiles(const std::vector<std::string>& files, const std::string& sceneDir, bool frameStats) {
    int passed = 0, failed = 0, refused = 0;
    std::vector<std::string> statLines;
    FrameStats all;
    for (const auto& file : files) {
        FileOutcome o = runFile(file, sceneDir, frameStats);
        passed += o.passed;
        failed += o.failed;
        refused += o.unusable;
        FrameStats one;
        one.add(o.frameSeconds);
        all.add(o.frameSeconds);
        statLines.push_back(file + ": " + one.summary());
    }
    if (frameStats) {
        if (files.size() > 1) statLines.push_back("all files: " + all.summary());
        for (const auto& line : statLines) std::printf("%s\n", line.c_str());
    }
    // Refused files ran no checks: without their count a run of only refusals reads as clean.
    std::string closing = std::to_string(passed) + " passed, " + std::to_string(failed) + " failed";
    if (refused > 0) closing += ", " + std::to_string(refused) + " refused";
    std::printf("%s\n", closing.c_str());
    std::fflush(stdout);
    return refused > 0 ? 2 : failed > 0 ? 1 : 0;
}

int scenarioCommand(const std::vector<std::string>& args) {
    Options opts = parseOptions(args, {{"--frame-stats", false}});
    if (opts.help) {
        std::printf("puppy %s\n%s", version(), kUsage);
        return 0;
    }
    if (opts.positional.empty()) throw UsageError("name at least one scenario file");
    requireRegularFiles(opts.positional);
    return runScenarioFiles(opts.positional, gameSceneDir(), opts.has("--frame-stats"));
}

}  // namespace app
