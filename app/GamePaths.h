#pragma once
// Where the program finds the game's data (scenes, sounds) and keeps the player's progress.
#include <string>

namespace app {

// The folder holding `scenes/` and `sounds/`: the source tree for the program in its build
// folder, else `share/puppy` beside the folder the program sits in (an installed tree,
// wherever it was copied), whatever that holds.
std::string gameDataDir();
std::string gameSceneDir();

// $XDG_DATA_HOME/puppy/progress.db, else ~/.local/share/puppy/progress.db; the folder is made.
// Throws std::runtime_error naming the folder when it cannot be made.
std::string defaultSavePath();

}  // namespace app
