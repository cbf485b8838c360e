#pragma once
// What a tester reads off the layout: the controls a player cannot see or reach because
// something lies over them, and the texts that do not fit where they are shown.
#include <string>
#include <vector>

#include "platform/uilayout/UiLayout.h"

namespace eng {

// Every shown control a player could press or drag (a button that is enabled and interactable,
// a drag item; not a slot that only takes drops) whose centre lies under a panel or control drawn above it that hides
// it (a card or control with some alpha, an opaque backdrop) or takes the tap. Labels, and pictures on the control
// itself, do not count.
std::vector<const UiBox*> coveredControls(const UiLayout& layout);
// Every text whose lines run outside its box, or whose box runs outside its card or the screen.
std::vector<const UiBox*> overflowingTexts(const UiLayout& layout);

// Every shown panel, control or picture that hides `point` (window pixels) of what lies under the
// canvases: drawn with some alpha, or an opaque backdrop; not a text on its own, nor a see-through veil.
std::vector<const UiBox*> boxesOver(const UiLayout& layout, glm::vec2 point);

// The same, as the objects' paths (each once), from the layout of the live canvases at the
// canvas's own size, over the scene when a camera draws it; `point` in canvas units. What lies
// over a point also takes in the on-screen stick, which is no object, by this name.
inline constexpr const char* kStickPath = "(stick)";
std::vector<std::string> coveredPaths(Engine& engine);
std::vector<std::string> overflowPaths(Engine& engine);
std::vector<std::string> pathsOver(Engine& engine, glm::vec2 point);

}  // namespace eng
