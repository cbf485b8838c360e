#pragma once
// Class-wide counts that components keep over one play of a level (the food eaten, the mice
// caught). Each belongs to the gameplay scene: every load of it (a restart, the next level, a
// return from the menu) starts them at 0 again, so that a level always asks for its full count.
namespace LevelCounts {

// Registers `count` to be set to 0 at each load of the gameplay scene. Returns true, so that a
// static beside the count can hold the registration.
bool resetOnGameplayLoad(int& count);

// The gameplay scene is loading: every registered count goes back to 0.
void gameplaySceneLoaded();

}  // namespace LevelCounts
