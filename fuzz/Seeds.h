#pragma once
// First inputs for each entry, made from the game's own files: its scenes, its scenario files,
// the checks written in them and stores holding their prefs.
#include <string>
#include <utility>
#include <vector>

namespace fuzz {

struct Seed {
    std::string name;
    std::string bytes;
};

// Seeds for the target of that name (see targets()), read from the source tree.
std::vector<Seed> seeds(const std::string& target);

}  // namespace fuzz
