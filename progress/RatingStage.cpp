/*
 * Each scene start reads the stored stage and writes only when its own step is due, so repeated
 * calls are harmless.
 */
#include "progress/RatingStage.h"

#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"
#include "progress/Levels.h"
#include "progress/PlayerPrefsManager.h"

namespace RatingStage {

namespace {

constexpr const char* kStage = "ShowRating";

eng::PrefStore& store() { return eng::Engine::current().store(); }

}  // namespace

void splashStarted() {
    if (store().getInt(kStage, 0) == 0) store().setInt(kStage, 1);
}

void levelSelectionStarted() {
    if (store().getInt("POP", 0) == 1 && store().getInt(kStage, 0) == 1) store().setInt(kStage, 2);
}

void gameplayStarted() {
    eng::PrefStore& s = store();
    if (s.getInt("POP", 0) != 1) return;
    const int level = PlayerPrefsManager::ActivityPref();
    // Both tests can stand in a row because one level number cannot match both: a start moves the
    // stage at most once.
    if (s.getInt(kStage, 0) == 2 && level == Levels::kRatingOnLevel) s.setInt(kStage, 3);
    if (s.getInt(kStage, 0) == 3 && level == Levels::kRatingBackLevel) s.setInt(kStage, 2);
}

}  // namespace RatingStage
