#pragma once
// Leaving a scene for another behind a loading bar: the asynchronous load, the bar following
// its progress frame by frame (whatever the time scale), and an overlay over the scene while
// it loads. What becomes of the overlay when the load is refused is the caller's to say; the
// refusal itself is logged by the loader, and the current scene stays.
#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"
#include "platform/ui/Slider.h"

namespace eng {

class Engine;

// The loader holds at 0.9 until the new scene is ready: most bars show that as nearly full,
// some as full.
inline constexpr float kBarNearlyFullAt = 0.99f;
inline constexpr float kBarFullAt = 0.9f;

// A bar's value for the loader's `progress` when it shows `fullAt` as full; always in 0..1.
float loadingBarValue(float progress, float fullAt = kBarNearlyFullAt);

struct SceneChange {
    enum class IfRefused { KeepOverlay, HideOverlay };

    std::string scene = {};
    Ref<Slider> bar = {};
    float fullAt = kBarNearlyFullAt;
    // Shown as the load begins (a missing one stops the change there); none where the screen
    // shows its own, or is itself the loading screen.
    std::optional<Ref<GameObject>> overlay = std::nullopt;
    IfRefused ifRefused = IfRefused::KeepOverlay;
    // Scaled seconds before anything shows or loads.
    double pauseFirst = 0;
};

// Start it on the component that leaves: it ends with that component, as its scene goes.
Routine changeScene(Engine& engine, SceneChange change);

}  // namespace eng
