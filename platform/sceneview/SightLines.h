#pragma once
// What the camera of a scene frame makes of a point: whether it falls inside the picture, and
// which shapes drawn solid stand in the way of it. For checks that the game keeps its player in
// sight, headless: they read the same frame the window draws.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/sceneview/SceneView.h"

namespace eng {

// In front of `frame`'s camera and inside its picture at `aspect` (width over height).
bool inView(const SceneFrame& frame, glm::vec3 point, float aspect);

// Where `point` shows in a picture of `size` (x right, y down from its top left corner); nothing
// when it is not in view.
std::optional<glm::vec2> inPicture(const SceneFrame& frame, glm::vec3 point, glm::vec2 size);

// The segment from `a` to `b` passes through the item's shape (not only along its surface).
bool crosses(const DrawItem& item, glm::vec3 a, glm::vec3 b);

// The opaque items that the line from the camera's eye to `point` passes through, in frame order.
std::vector<const DrawItem*> opaqueBetween(const SceneFrame& frame, glm::vec3 point);

}  // namespace eng
