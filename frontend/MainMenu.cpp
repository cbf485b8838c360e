/*
 * Answers the main menu's buttons. Play raises the overlay and starts a routine that pauses, asks
 * for the next scene and copies the load's progress to the slider once a frame. The other buttons
 * pass an address fixed at build time to the platform's URL opener, and the checks below stop the
 * build if one is not defined.
 */
#include "frontend/MainMenu.h"

#include "frontend/LoadProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/UrlOpener.h"
#include "platform/scene/SceneManager.h"

#ifndef PUPPY_MORE_GAMES_URL
#error "PUPPY_MORE_GAMES_URL is a build setting"
#endif
#ifndef PUPPY_RATE_US_URL
#error "PUPPY_RATE_US_URL is a build setting"
#endif
#ifndef PUPPY_PRIVACY_POLICY_URL
#error "PUPPY_PRIVACY_POLICY_URL is a build setting"
#endif

namespace {
// Seconds between the overlay appearing and the load being requested; the slider is not touched
// during them.
constexpr double kPauseBeforeLoad = 2;
// This screen's bar is full when the loader holds at 0.9.
constexpr float kFullAt = 0.9f;
}  // namespace

void MainMenu::Play() {
    // Raised here because LoadScene does not do it: running that routine by itself would load with
    // no overlay.
    Loading->setActive(true);
    startRoutine(LoadScene("LevelSelection"), "LoadScene");
}

void MainMenu::MoreGames() { engine().service<eng::UrlOpener>().open(PUPPY_MORE_GAMES_URL); }
void MainMenu::RateUs() { engine().service<eng::UrlOpener>().open(PUPPY_RATE_US_URL); }
void MainMenu::PrivacyPolicy() { engine().service<eng::UrlOpener>().open(PUPPY_PRIVACY_POLICY_URL); }

eng::Routine MainMenu::LoadScene(std::string levelName) {
    co_await eng::waitSeconds(kPauseBeforeLoad);
    auto load = engine().service<eng::SceneManager>().loadAsync(levelName);
    while (!load->isDone()) {
        if (load->failed()) co_return;  // logged by the loader; the menu stays behind its overlay
        // A progress of 0.45 shows as half, 0.9 as full, and anything above is clamped to 1.
        loadingSlider->setValue(loadProgressBar(load->progress(), kFullAt));
        co_await eng::nextFrame();
    }
}

ENG_DESCRIBE(MainMenu, t) {
    using M = MainMenu;
    t.field("Loading", &M::Loading);
    t.field("loadingSlider", &M::loadingSlider);
    t.op("Play", &M::Play);
    t.op("MoreGames", &M::MoreGames);
    t.op("RateUs", &M::RateUs);
    t.op("PrivacyPolicy", &M::PrivacyPolicy);
    t.op("LoadScene", &M::LoadScene);
}
