#pragma once
// The main menu: play leads to level selection behind a loading overlay; three buttons open
// outside web pages whose addresses are settings of the build.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/time/Routine.h"
#include "platform/ui/Slider.h"

class MainMenu : public eng::Component {
    ENG_COMPONENT(MainMenu)

    eng::Ref<eng::GameObject> Loading;
    eng::Ref<eng::Slider> loadingSlider;

    void Play();
    void MoreGames();
    void RateUs();
    void PrivacyPolicy();
    eng::Routine LoadScene(std::string levelName);

    void onStart() {}
};
