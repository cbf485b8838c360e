#include "app/SoakChecks.h"

#include <malloc.h>

#include <array>
#include <fstream>
#include <limits>

#if defined(__SANITIZE_ADDRESS__)
#define PUPPY_ASAN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PUPPY_ASAN_HEAP 1
#endif
#endif
#ifdef PUPPY_ASAN_HEAP
// The sanitizers' allocator answers this (sanitizer/allocator_interface.h, which g++ does not ship).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "platform/physics/Physics.h"

namespace app {

Holdings holdingsOf(eng::Engine& engine) {
    Holdings h;
    h.objects = engine.objectCount();
    h.components = engine.componentCount();
    h.routines = engine.scheduler().liveRoutines();
    h.delayedCalls = engine.scheduler().pendingCalls();
    h.physicsBodies = engine.service<eng::Physics>().simulation().entryCount();
    // By name, so that the count follows the agent wherever its module lives.
    if (const eng::TypeInfo* agent = eng::TypeRegistry::instance().find("NavAgent"))
        h.navAgents = engine.componentCount(agent);
    return h;
}

std::string excessOver(const Holdings& now, const Holdings& baseline) {
    const std::array<std::pair<const char*, size_t Holdings::*>, 6> counts{{
        {"objects", &Holdings::objects},
        {"components", &Holdings::components},
        {"routines", &Holdings::routines},
        {"delayed calls", &Holdings::delayedCalls},
        {"physics bodies", &Holdings::physicsBodies},
        {"navigation agents", &Holdings::navAgents},
    }};
    std::string out;
    for (const auto& [name, member] : counts) {
        if (now.*member <= baseline.*member) continue;
        if (!out.empty()) out += ", ";
        out += name + std::string(" ") + std::to_string(now.*member - baseline.*member);
    }
    return out;
}

namespace {

// Each of these is a scene telling its author of a piece it lacks, once, and then playing on
// without it; random play reaches them without anything being wrong with the engine or the game.
const std::array<ExpectedFault, 0> kExpected{};

}  // namespace

const ExpectedFault* expectedFault(std::string_view line) {
    for (const ExpectedFault& e : kExpected)
        if (line.find(e.fragment) != std::string_view::npos) return &e;
    return nullptr;
}

bool FaultTally::add(const std::string& line) {
    ++total_;
    return ++byText_[line] == 1;
}

size_t residentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    size_t kib = 0;
    while (status >> key) {
        if (key == "RssAnon:" && status >> kib) return kib * 1024;
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}

size_t heapInUse() {
#ifdef PUPPY_ASAN_HEAP
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
    // Every arena's blocks in use, and the large blocks mapped on their own.
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#else
    // dlmalloc's older form (the browser build's): int counts, of a heap under 4 GiB.
    struct mallinfo info = mallinfo();
    return size_t(unsigned(info.uordblks)) + size_t(unsigned(info.hblkhd));
#endif
}

}  // namespace app
