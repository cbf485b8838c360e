#pragma once
// The game's first scene: keeps the screen awake, and after a fixed pause loads the main menu,
// the splash itself serving as the loading screen.
#include <string>

#include "platform/core/Component.h"
#include "platform/time/Routine.h"
#include "platform/ui/Slider.h"

class Splash : public eng::Component {
    ENG_COMPONENT(Splash)

    eng::Ref<eng::Slider> LoadingBar;

    void Loading();
    eng::Routine loadScene(std::string sceneName);

    void onStart();
};
