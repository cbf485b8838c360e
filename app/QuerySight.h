#pragma once
// Queries of what the window shows of an object this frame: "path:inView", "path:hiddenBy",
// "path:underUi" (the panels and controls drawn over where it shows).
#include <string>

#include "app/Query.h"

namespace eng {
class GameObject;
}

namespace app {

// `property` is "inView", "hiddenBy" or "underUi".
QueryValue readSight(const std::string& property, const eng::GameObject& o, eng::Engine& engine);

}  // namespace app
