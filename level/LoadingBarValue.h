#pragma once
// The loading bar's value for a load's progress: the loader holds at 0.9 until the scene is
// ready, which the bar shows as nearly full; it never leaves 0..1 whatever the loader reports.
#include <algorithm>

inline float loadingBarValue(float progress) { return std::min(1.0f, std::max(0.0f, progress / 0.99f)); }
