#pragma once
// What the window benchmarks share: a level of the gameplay scene past its opening, and a
// 1280 x 720 window on it without vertical sync.
#include <memory>

#include <benchmark/benchmark.h>

#include "app/GamePaths.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/window/GameWindow.h"
#include "progress/Levels.h"

namespace bench {

inline constexpr float kFrame = 0.02f;

// The level's cutscene skipped as a player does, its task panel closed, past the cutscene's
// fade-out, which dims the view for its first 1.25 s.
inline void startGameplay(eng::Engine& engine, int level = 0) {
    engine.log().setEcho(false);
    engine.setStore(eng::PrefStore::inMemory());
    engine.store().setInt("Activity", level);
    engine.store().setInt("UnlockedLevel", Levels::kLast);
    auto& scenes = engine.service<eng::SceneManager>();
    scenes.setSceneDir(app::gameSceneDir());
    scenes.load("GamePlay");
    engine.flushEndOfFrame();
    for (int i = 0; i < 10; ++i) engine.runFrame(kFrame);
    if (eng::GameObject* skip = engine.find("UI/SkipCutscene"); skip && skip->activeInHierarchy())
        eng::clickButton(*skip);
    for (int i = 0; i < 20; ++i) engine.runFrame(kFrame);
    if (eng::GameObject* close = engine.find("UI/Panels/Task/Close")) eng::clickButton(*close);
    for (int i = 0; i < 100; ++i) engine.runFrame(kFrame);
}

// Null, the benchmark skipped with the reason, without a display.
inline std::unique_ptr<eng::GameWindow> openWindow(benchmark::State& state, eng::Engine& engine, float sceneScale = 0) {
    eng::WindowOptions options;
    options.sceneScale = sceneScale;
    options.width = 1280;
    options.height = 720;
    options.vsync = false;
    try {
        return std::make_unique<eng::GameWindow>(engine, options);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

}  // namespace bench
