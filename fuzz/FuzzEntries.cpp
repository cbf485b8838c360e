/*
 * Holds what the fuzz entries share: the table pairing names with entries, the check that turns a
 * broken promise into a crash, and a scratch folder made on first use and removed at exit.
 */
#include "fuzz/FuzzEntries.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace fuzz {

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"scene", sceneFile},
        {"scenario", scenarioFile},
        {"query", queryAndMatcher},
        {"store", storeFile},
    };
    return all;
}

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    // Aborts rather than throws, so no handler in an entry can swallow it and a fuzzer sees a
    // crash.
    std::abort();
}

const std::string& scratchDir() {
    // Never destroyed: the clean-up at exit still reads it.
    static const std::string& dir = *new std::string([] {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        // The process id keeps fuzzers running side by side out of each other's files.
        fs::path d = base / ("puppy-fuzz-" + std::to_string(getpid()));
        fs::create_directories(d);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(scratchDir(), ignored);
        });
        return d.string();
    }());
    return dir;
}

}  // namespace fuzz
