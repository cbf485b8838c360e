#pragma once
// The game's levels, numbered 0 to kCount - 1 (the activity index stored under "Activity"), and
// the few that the rules name. A new level is its file in scenes/gameplay/levels/ and kCount
// here; `puppy check` names whatever else a scene lacks for it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace Levels {

inline constexpr int kCount = 10;
// Nothing comes after it: it has no skip and unlocks nothing, and from it play goes on with
// any other level.
inline constexpr int kLast = kCount - 1;

// The levels played as the boy: the doors there answer his action button.
inline constexpr std::array kBoyLevels = {6, 8};
constexpr bool isBoyLevel(int level) {
    return std::find(kBoyLevels.begin(), kBoyLevels.end(), level) != kBoyLevels.end();
}

// The rating prompt's stage goes from 2 to 3 as the first starts, and back as the second does.
inline constexpr int kRatingOnLevel = 1;
inline constexpr int kRatingBackLevel = 3;

// A scene check's fault when `member` holds `entries` where the game has one per level.
inline void checkPerLevel(std::vector<std::string>& faults, const std::string& member, std::size_t entries,
                          const std::string& what = "entries") {
    if (entries != std::size_t(kCount))
        faults.push_back(member + " has " + std::to_string(entries) + " " + what + ", one for each of the game's " +
                         std::to_string(kCount) + " levels (progress/Levels.h) expected");
}

}  // namespace Levels
