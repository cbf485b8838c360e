#pragma once
// A scene's own way to load another by name at once ("LoadScene"), for event lists and buttons.
#include <string>

#include "platform/core/Component.h"

namespace eng {

class SceneLoader : public Component {
    ENG_COMPONENT(SceneLoader)
public:
    void loadScene(std::string name);
};

}  // namespace eng
