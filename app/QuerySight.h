#pragma once
// Queries of what the window shows of an object this frame: "path:inView", "path:hiddenBy".
#include <string>

#include "app/Query.h"

namespace eng {
class GameObject;
}

namespace app {

// `property` is "inView" or "hiddenBy".
QueryValue readSight(const std::string& property, const eng::GameObject& o, eng::Engine& engine);

}  // namespace app
