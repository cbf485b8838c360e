#pragma once
// One entry per reader of outside bytes, shared by the libFuzzer programs and by the unit test
// that replays kept inputs. Each returns normally for any input, refused or not; anything else
// (a crash, a sanitizer report, an escaped exception, a broken promise checked here) is a fault.
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// A scene file, read and built detached the way `puppy check` and a scene load do it.
void sceneFile(std::string_view bytes);
// A scenario file, read whole, its inline scenes built and its prefs stored and read back.
void scenarioFile(std::string_view bytes);
// "query\nmatcher": a check's query text, and its matcher as JSON.
void queryAndMatcher(std::string_view bytes);
// The bytes of a store file, opened, read and written to.
void storeFile(std::string_view bytes);

struct Target {
    const char* name;  // the folder of its inputs under fuzz/
    void (*run)(std::string_view);
};
const std::vector<Target>& targets();

// Stops the program with `what` when a promise of the reader is broken.
void require(bool holds, const char* what);

// A folder of this process's own for files an entry writes (on /dev/shm when there is one).
const std::string& scratchDir();

}  // namespace fuzz
