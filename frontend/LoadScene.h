#pragma once
// Lets any button load a scene by name, at once and without a progress display.
#include <string>

#include "platform/core/Component.h"

class LoadScene : public eng::Component {
    ENG_COMPONENT(LoadScene)

    void LoadSceneName(std::string sceneName);
};
