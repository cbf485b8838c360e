/*
 * Shows the splash for a fixed time, then loads the main menu while the bar follows the progress.
 * onStart only schedules the work; the delayed call starts the routine that does it.
 */
#include "frontend/Splash.h"

#include "frontend/LoadProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/ScreenSleep.h"
#include "platform/scene/SceneManager.h"
#include "progress/RatingStage.h"

namespace {
// Seconds before the load begins, so the load's own time comes on top.
constexpr double kSplashSeconds = 5;
}  // namespace

void Splash::onStart() {
    engine().service<eng::ScreenSleep>().setNeverSleep(true);
    // The method is named by text, so renaming it means changing this string and the op described
    // below too.
    invoke("Loading", kSplashSeconds);
    RatingStage::splashStarted();
}

void Splash::Loading() { startRoutine(loadScene("MainMenu"), "loadScene"); }

eng::Routine Splash::loadScene(std::string sceneName) {
    auto load = engine().service<eng::SceneManager>().loadAsync(sceneName);
    while (!load->isDone()) {
        if (load->failed()) co_return;  // logged by the loader; the splash stays
        LoadingBar->setValue(loadProgressBar(load->progress(), 0.99f));
        co_await eng::nextFrame();
    }
}

ENG_DESCRIBE(Splash, t) {
    using M = Splash;
    t.field("LoadingBar", &M::LoadingBar);
    t.op("Loading", &M::Loading);
    t.op("loadScene", &M::loadScene);
}
