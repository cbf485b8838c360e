/*
 * Turns the menu's buttons into engine calls: play starts a scene change as a routine, and the
 * other three hand a web address to the platform's opener. The addresses are preprocessor macros,
 * so a build that lacks one stops at compile time instead of shipping a dead button.
 */
#include "frontend/MainMenu.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/UrlOpener.h"
#include "platform/scene/SceneChange.h"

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
constexpr double kPauseBeforeLoad = 2;
}  // namespace

void MainMenu::Play() {
    // Shown before the routine starts, so the overlay also covers the pause ahead of the load.
    Loading->setActive(true);
    startRoutine(LoadScene("LevelSelection"), "LoadScene");
}

void MainMenu::MoreGames() { engine().service<eng::UrlOpener>().open(PUPPY_MORE_GAMES_URL); }
void MainMenu::RateUs() { engine().service<eng::UrlOpener>().open(PUPPY_RATE_US_URL); }
void MainMenu::PrivacyPolicy() { engine().service<eng::UrlOpener>().open(PUPPY_PRIVACY_POLICY_URL); }

// Play shows the overlay; refused, the menu stays behind it. This screen's bar is full when
// the loader holds at 0.9.
eng::Routine MainMenu::LoadScene(std::string levelName) {
    // Only the bar is handed over, not the overlay, so showing Loading is left to Play.
    return eng::changeScene(engine(), {.scene = levelName,
                                       .bar = loadingSlider,
                                       .fullAt = eng::kBarFullAt,
                                       .pauseFirst = kPauseBeforeLoad});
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
