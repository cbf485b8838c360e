/*
 * Locks the button above this overlay while the overlay is active, and answers a touch on the lock
 * with a sound, a red tint and a hint. The hint is worked out from the button's place among its
 * siblings, so the order of the buttons in the scene matters.
 */
#include "frontend/LevelLock.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {
constexpr eng::Color kRefusedTint{0.95f, 0.3f, 0.25f, 1};
// Must stay below hintSeconds, which covers the tint as well: with 2.5 the hint stays 2.1 seconds
// after the tint ends.
constexpr double kTintSeconds = 0.4;
}  // namespace

void LevelLock::setButtonInteractable(bool interactable) {
    eng::GameObject* button = gameObject().parent();
    if (!button || button->destroyed()) return;  // going with its scene
    eng::Button* b = button->getComponent<eng::Button>();
    if (!b) {
        engine().log().error(describe() + ": its parent carries no Button to lock");
        return;
    }
    b->interactable = interactable;
}

void LevelLock::Refuse() {
    if (Sound && refusedClip) Sound->playOneShot(refusedClip);
    // Without this, a second touch after 1 second would lose its hint 1.5 seconds later, when the
    // first routine cleared it.
    stopRoutines("ShowRefusal");
    startRoutine(ShowRefusal(), "ShowRefusal");
}

eng::Routine LevelLock::ShowRefusal() {
    // The level's number is its button's place among the level buttons, counted from 1.
    int number = 0;
    if (eng::GameObject* button = gameObject().parent(); button && button->parent()) {
        const auto& levels = button->parent()->children();
        // The third button is found at index 2, giving "Level 3 opens when you finish level 2."
        number = int(std::find(levels.begin(), levels.end(), button) - levels.begin()) + 1;
    }
    std::string line =
        "Level " + std::to_string(number) + " opens when you finish level " + std::to_string(number - 1) + ".";
    Hint->text = line;
    auto* image = gameObject().getComponent<eng::Image>();
    if (image) image->color = kRefusedTint;
    co_await eng::waitSeconds(kTintSeconds);
    // This is the default colour, not whatever the image had before.
    if (image) image->color = eng::Color{};
    co_await eng::waitSeconds(hintSeconds - kTintSeconds);
    // Another lock may have written its own hint meanwhile, and that one is left standing.
    if (Hint->text == line) Hint->text.clear();
}

ENG_DESCRIBE(LevelLock, t) {
    using M = LevelLock;
    t.field("Hint", &M::Hint);
    t.field("Sound", &M::Sound);
    t.field("refusedClip", &M::refusedClip);
    t.field("hintSeconds", &M::hintSeconds);
    t.op("Refuse", &M::Refuse);
    t.op("ShowRefusal", &M::ShowRefusal);
}
