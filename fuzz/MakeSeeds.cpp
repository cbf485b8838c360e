// Writes each fuzz target's seed inputs into <out>/<target>/.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fuzz/FuzzEntries.h"
#include "fuzz/Seeds.h"

// Goes through the same target table as the fuzzers and the replay test, so a target added there
// gets its seed folder here.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: puppy_fuzz_seeds OUT_DIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    for (const fuzz::Target& t : fuzz::targets()) {
        fs::path dir = fs::path(argv[1]) / t.name;
        fs::create_directories(dir);
        auto list = fuzz::seeds(t.name);
        // Each stream is a temporary, closed at the end of its statement. Binary mode keeps the
        // bytes exact, which store files need.
        for (const fuzz::Seed& s : list) std::ofstream(dir / s.name, std::ios::binary) << s.bytes;
        std::printf("%s: %zu seeds\n", t.name, list.size());
    }
    std::error_code ec;
    fs::remove_all(fuzz::scratchDir(), ec);
    return 0;
}
