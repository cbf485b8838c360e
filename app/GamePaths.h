#pragma once
// Where the program finds the game's scenes and keeps the player's progress.
#include <string>

namespace app {

// A `scenes` folder beside the folder the program sits in (an installed copy), else the
// source tree's.
std::string gameSceneDir();

// $XDG_DATA_HOME/puppy/progress.db, else ~/.local/share/puppy/progress.db; the folder is made.
// Throws std::runtime_error naming the folder when it cannot be made.
std::string defaultSavePath();

}  // namespace app
