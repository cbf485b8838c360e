#pragma once
// The splash's bar, for the player's eyes: it fills through the pause before the main menu loads
// and then with the load itself (the splash's own LoadingBar), so that it moves from the start.
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

class SplashProgress : public eng::Component {
    ENG_COMPONENT(SplashProgress)

    eng::Ref<eng::Image> Bar;
    eng::Ref<eng::Slider> LoadingBar;
    float waitSeconds = 5;
    // How much of the bar the pause fills; the load fills the rest.
    float waitShare = 0.85f;

    // Late, after the frame's routines: it shows the load as it stands when the frame ends.
    void onLateTick();

private:
    float waited_ = 0;
};
