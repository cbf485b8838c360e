#pragma once
// A loading bar's value for a load's progress, where `full` is the progress the bar shows as
// full: the loader holds at 0.9 until the scene is ready, and the screens differ in whether
// they show that hold as full (0.9) or as nearly full (0.99).
#include <algorithm>

inline float loadProgressBar(float progress, float full) { return std::min(1.0f, std::max(0.0f, progress / full)); }
