/*
 * Blends the time waited and the load's progress into one fill amount on each late tick.
 */
#include "frontend/SplashProgress.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

void SplashProgress::onLateTick() {
    waited_ += float(engine().time().deltaTime);
    float pause = waitSeconds > 0 ? std::min(1.0f, waited_ / waitSeconds) : 1;
    // With the default share, a finished pause and a LoadingBar value of 0.5 give 0.85 + 0.5 *
    // 0.15 = 0.925.
    Bar->setFillAmount(pause * waitShare + LoadingBar->value() * (1 - waitShare));
}

ENG_DESCRIBE(SplashProgress, t) {
    using M = SplashProgress;
    t.field("Bar", &M::Bar);
    t.field("LoadingBar", &M::LoadingBar);
    t.field("waitSeconds", &M::waitSeconds);
    t.field("waitShare", &M::waitShare);
}
