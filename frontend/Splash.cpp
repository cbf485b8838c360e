/*
 * Works as a short chain: the start hook sets a timer for Loading, which starts the routine that
 * changes to the main menu and drives LoadingBar.
 */
#include "frontend/Splash.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/ScreenSleep.h"
#include "platform/scene/SceneChange.h"
#include "progress/RatingStage.h"

namespace {
constexpr double kSplashSeconds = 5;
}  // namespace

void Splash::onStart() {
    engine().service<eng::ScreenSleep>().setNeverSleep(true);
    // The timer names its target by string, so this text and the operation's registered name must
    // change together.
    invoke("Loading", kSplashSeconds);
    RatingStage::splashStarted();
}

void Splash::Loading() { startRoutine(loadScene("MainMenu"), "loadScene"); }

// The splash is its own loading screen; refused, it stays.
eng::Routine Splash::loadScene(std::string sceneName) {
    return eng::changeScene(engine(), {.scene = sceneName, .bar = LoadingBar});
}

ENG_DESCRIBE(Splash, t) {
    using M = Splash;
    t.field("LoadingBar", &M::LoadingBar);
    t.op("Loading", &M::Loading);
    t.op("loadScene", &M::loadScene);
}
