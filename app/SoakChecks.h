#pragma once
// What a soak run watches: what an unloaded scene leaves behind, the faults in the log, and the
// process's resident memory.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"

namespace app {

// Everything a scene owns that the engine keeps count of.
struct Holdings {
    size_t objects = 0, components = 0, routines = 0, delayedCalls = 0, physicsBodies = 0, navAgents = 0;
    bool operator==(const Holdings&) const = default;
};

Holdings holdingsOf(eng::Engine& engine);
// "routines 2, physics bodies 1": the counts over `baseline`, or "" when none is.
std::string excessOver(const Holdings& now, const Holdings& baseline);

// An error line some scene logs on purpose, as its own way of telling a player's or a scene
// author's mistake; the reason says why the soak does not count it as a fault.
struct ExpectedFault {
    std::string_view fragment;
    std::string_view reason;
};
// The reason when the error line is one the scenes log by design, else nullptr.
const ExpectedFault* expectedFault(std::string_view line);

// Error lines seen, by text, counted; the first of each is what gets printed.
class FaultTally {
public:
    // True the first time this text is seen.
    bool add(const std::string& line);
    size_t total() const { return total_; }
    const std::map<std::string, size_t>& byText() const { return byText_; }

private:
    std::map<std::string, size_t> byText_;
    size_t total_ = 0;
};

// The process's anonymous resident memory in bytes (0 where /proc cannot say): its heap and
// stacks. Pages of the program and its libraries come in from their files as code first runs,
// which in a soak goes on long after the first minute, and are not memory the game holds on to.
size_t residentBytes();

// The bytes the game holds allocated now: every block taken from the allocator and not given
// back (from the sanitizers' allocator under them). Unlike resident memory it leaves out what
// the allocator keeps of freed blocks, so a heavy scene that gives its memory back does not
// read as growth, and only what the game keeps hold of does.
size_t heapInUse();

}  // namespace app
