/*
 * Runs a scene change as a routine that starts the load, then polls it once a frame, feeding its
 * clamped progress to the bar.
 */
#include "platform/scene/SceneChange.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

namespace eng {

// Progress 0.45 with fullAt 0.9 gives 0.5; 0.95 would give about 1.06 and is held at 1.
float loadingBarValue(float progress, float fullAt) { return std::min(1.0f, std::max(0.0f, progress / fullAt)); }

Routine changeScene(Engine& engine, SceneChange change) {
    if (change.pauseFirst > 0) co_await waitSeconds(change.pauseFirst);
    if (change.overlay) (*change.overlay)->setActive(true);
    auto load = engine.service<SceneManager>().loadAsync(change.scene);
    while (!load->isDone()) {
        if (load->failed()) {
            // An overlay left up would hide the scene that stays, for good.
            if (change.overlay && change.ifRefused == SceneChange::IfRefused::HideOverlay)
                (*change.overlay)->setActive(false);
            co_return;
        }
        change.bar->setValue(loadingBarValue(load->progress(), change.fullAt));
        // Without this wait the loop would spin within a single frame.
        co_await nextFrame();
    }
}

}  // namespace eng
