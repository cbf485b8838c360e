#include "level/LevelCounts.h"

#include <vector>

namespace LevelCounts {

namespace {

// Filled from static initialisers in other files, so made on first use.
std::vector<int*>& counts() {
    static std::vector<int*> registered;
    return registered;
}

}  // namespace

bool resetOnGameplayLoad(int& count) {
    counts().push_back(&count);
    return true;
}

void gameplaySceneLoaded() {
    for (int* count : counts()) *count = 0;
}

}  // namespace LevelCounts
