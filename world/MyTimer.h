#pragma once
// The level countdown, shown as minutes and seconds; when it runs out the level is lost.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/RichText.h"

class MyTimer : public eng::Component {
    ENG_COMPONENT(MyTimer)

    eng::Ref<eng::RichText> timerText;
    float levelTime = 0;

    // "m:s": whole minutes, then the seconds of the minute rounded, neither padded (119.6 s
    // reads "1:60").
    static std::string label(float secondsLeft);

    void checkTime();
    void boolenbabled(bool setbool);

    void onActivate();
    void onTick();

private:
    float textCount = 0;
    bool setval = true;
    bool toldNoLabel_ = false;
};
