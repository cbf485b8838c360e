#pragma once
// A number the UI reads off the game's state through the type tables: a published static
// ("static:FoodPickUp.FoodItemCheck"), a member of an object's component
// ("GameManager:GameManager.GlassBreakCount"), or 1 for an object that is there with its own
// flag on ("UI/PricePanel:active"). An object or component not there reads 0.
#include <string>

namespace eng {

// Throws Fault for a source that names no type or member, or reads no number.
int readTableSource(const std::string& source);

}  // namespace eng
