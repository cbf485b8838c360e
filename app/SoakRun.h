#pragma once
// A soak: the whole game played by a random player for a long stretch of game time, as fast as
// the frames run, changing scene now and then, watching for faults, leftovers and memory.
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/SoakInput.h"

namespace app {

struct SoakSettings {
    double gameSeconds = 3600;
    uint64_t seed = 1;
    std::string sceneDir;
    std::string save;  // the progress store to play on
    float frameTime = 0.02f;
    // The soak changes scene after a random wait of this many game seconds.
    double minStay = 10, maxStay = 90;
    // Every scene (and every level of the gameplay scene) is visited once within this long; what
    // the heap holds after that is what it must keep to.
    double settleSeconds = 60;
};

struct SoakSummary {
    double gameSeconds = 0, wallSeconds = 0;
    uint64_t frames = 0, sceneChanges = 0, soakLoads = 0, leftoverChecks = 0;
    std::set<std::string> visited;
    InputCounts input;
    size_t heapSettled = 0, heapFinal = 0, rssFinal = 0;
    size_t faults = 0, expectedFaults = 0;
    std::vector<std::string> failures;  // each one line
    bool passed() const { return failures.empty(); }
};

// The scene names in `dir`: each `<name>.json`, sorted.
std::vector<std::string> sceneNames(const std::string& dir);

// How far the heap in use may rise past its size once every scene was visited before it counts
// as a leak: 5 %, but never less than 1 MiB, as the run's small records (the fault tally, the
// scenes' first uses of their sizes) add a little over hours of play. A leak of a few MiB an
// hour is well past it in the hour a soak plays by default.
size_t allowedMemoryGrowth(size_t settled);

// Plays the soak, telling each failure on `out` as it happens.
SoakSummary runSoak(const SoakSettings& settings, std::FILE* out);
void printSummary(const SoakSummary& s, std::FILE* out);

}  // namespace app
