/*
 * Each entry point compares the stored stage with the one it expects and writes the next only on a
 * match, so a start that comes out of order changes nothing. All three pass their move as a lambda
 * to one wrapper, which hands it the store. No stage is held in memory here.
 */
#include "progress/RatingStage.h"

#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"
#include "progress/PlayerPrefsManager.h"

namespace RatingStage {

namespace {

constexpr const char* kStage = "ShowRating";

// Only eng::StoreError stops here; other exceptions reach the caller. An error marked as repeated
// is dropped without a log line.
template <class F>
void ignoringStoreFailure(const char* step, F&& move) {
    try {
        move(eng::Engine::current().store());
    } catch (const eng::StoreError& e) {
        if (!e.repeated)
            eng::Engine::current().log().warning(std::string("rating stage at ") + step +
                                                 " left as it was: " + e.what());
    }
}

}  // namespace

void splashStarted() {
    ignoringStoreFailure("splash start", [](eng::PrefStore& s) {
        if (s.getInt(kStage, 0) == 0) s.setInt(kStage, 1);
    });
}

void levelSelectionStarted() {
    ignoringStoreFailure("level selection start", [](eng::PrefStore& s) {
        if (s.getInt("POP", 0) == 1 && s.getInt(kStage, 0) == 1) s.setInt(kStage, 2);
    });
}

void gameplayStarted() {
    ignoringStoreFailure("gameplay start", [](eng::PrefStore& s) {
        if (s.getInt("POP", 0) != 1) return;
        if (s.getInt(kStage, 0) == 2 && PlayerPrefsManager::ActivityPref() == 1) s.setInt(kStage, 3);
        if (s.getInt(kStage, 0) == 3 && PlayerPrefsManager::ActivityPref() == 3) s.setInt(kStage, 2);
    });
}

}  // namespace RatingStage
