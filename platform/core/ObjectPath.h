#pragma once
// Names of places for messages and lookups: an object's path from its root, a key as one
// JSON-pointer step.
#include <string>
#include <string_view>

namespace eng {

class GameObject;

// "UI/Panels/Win"; "" for none.
std::string pathOf(const GameObject* o);
// A key as one JSON-pointer step ("~" and "/" escaped).
std::string pointerToken(std::string_view key);

}  // namespace eng
