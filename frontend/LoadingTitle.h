#pragma once
// On a loading screen: while the gameplay scene loads, names the level it brings ("Level 4 ·
// Keys and doors", the stored activity and its name); empty while any other scene loads.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RichText.h"

class LoadingTitle : public eng::Component {
    ENG_COMPONENT(LoadingTitle)

    eng::Ref<eng::RichText> Label;
    std::vector<std::string> levelNames;
    std::string levelScene = "GamePlay";

    void onLateTick();
};
