#include "world/MyTimer.h"

#include <cmath>

#include "level/LevelControls.h"
#include "platform/core/Engine.h"
#include "platform/core/Fault.h"
#include "platform/core/TypeBuilder.h"

ENG_DESCRIBE(MyTimer, t) {
    using T = MyTimer;
    t.field("timerText", &T::timerText);
    t.field("textCount", &T::textCount).readOnly();
    t.field("levelTime", &T::levelTime);
    t.field("setval", &T::setval).readOnly();
    t.op("checkTime", &T::checkTime);
    t.op("boolenbabled", &T::boolenbabled);
}

// 65.4 s gives 65 / 60 = 1 minute and 5.4 rounded to 5 seconds, so "1:5".
std::string MyTimer::label(float secondsLeft) {
    const long long minutes = static_cast<long long>(std::trunc(secondsLeft)) / 60;
    const long long seconds = std::llround(std::fmod(secondsLeft, 60.0f));
    return std::to_string(minutes) + ":" + std::to_string(seconds);
}

// Each activation starts again from the full levelTime.
void MyTimer::onActivate() { textCount = levelTime; }

void MyTimer::onTick() {
    if (!setval) return;
    textCount -= engine().time().deltaTime;
    if (eng::RichText* text = timerText.get()) {
        text->text = label(textCount);
    } else if (!toldNoLabel_) {
        // Told once; the countdown still runs, so the level is still lost in time.
        toldNoLabel_ = true;
        engine().log().error(describe() + ": missing timerText; the countdown runs unseen");
    }
    if (textCount <= 0) checkTime();
}

void MyTimer::checkTime() {
    if (!setval) return;
    setval = false;
    setEnabled(false);
    // Stopped first: without a level controller the fault is told once, not every frame.
    LevelControls::gameOver();
}

void MyTimer::boolenbabled(bool setbool) { setval = setbool; }
