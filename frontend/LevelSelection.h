#pragma once
// Level selection: opens every level button up to the highest unlocked level, stores the
// chosen level and goes on to the dog shop.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/time/Routine.h"
#include "platform/ui/Slider.h"

class LevelSelection : public eng::Component {
    ENG_COMPONENT(LevelSelection)

    // Child i is the button of level i; child 0 of each button is its lock overlay.
    eng::Ref<eng::Node> levels;
    eng::Ref<eng::Slider> LoadingBar;
    eng::Ref<eng::GameObject> Loading;

    void PlayLevel(int lvl);
    void BackFun();
    eng::Routine loadScene(std::string sceneName);

    void onStart();
};
