// The window's frame: the gameplay scene drawn at 1280 x 720 against an empty frame (clear and
// show) as the baseline, both on the same window; and the gameplay scene's headless frame. The
// drawn ones need a display (run under tests/window/under-x.sh); without one they say so and skip.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/GamePaths.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/window/GameWindow.h"
#include "platform/window/Gl.h"

namespace {

constexpr float kFrame = 0.02f;

// The gameplay scene past its opening: the dog placed, the cutscene skipped, the task closed.
void startGameplay(eng::Engine& engine) {
    engine.log().setEcho(false);
    engine.setStore(eng::PrefStore::inMemory());
    auto& scenes = engine.service<eng::SceneManager>();
    scenes.setSceneDir(app::gameSceneDir());
    scenes.load("GamePlay");
    engine.flushEndOfFrame();
    // The level's cutscene is skipped, as a player does, and its task panel closed.
    for (int i = 0; i < 10; ++i) engine.runFrame(kFrame);
    if (eng::GameObject* skip = engine.find("UI/SkipCutscene"); skip && skip->activeInHierarchy())
        eng::clickButton(*skip);
    for (int i = 0; i < 20; ++i) engine.runFrame(kFrame);
    if (eng::GameObject* close = engine.find("UI/Panels/Task/Close")) eng::clickButton(*close);
    // Past the cutscene's fade-out, which dims the view for its first 1.25 s.
    for (int i = 0; i < 100; ++i) engine.runFrame(kFrame);
}

std::unique_ptr<eng::GameWindow> openWindow(benchmark::State& state, eng::Engine& engine, float sceneScale = 0) {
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

void BM_WindowEmptyFrame(benchmark::State& state) {
    eng::Engine engine;
    engine.log().setEcho(false);
    auto window = openWindow(state, engine);
    if (!window) return;
    for (auto _ : state) {
        glClearColor(0.5f, 0.7f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->show();
        glFinish();
    }
}
BENCHMARK(BM_WindowEmptyFrame)->Unit(benchmark::kMillisecond);

// Argument: the scene's resolution in percent of the window's; 0 lets the drawer choose.
void BM_WindowGameplayFrame(benchmark::State& state) {
    eng::Engine engine;
    startGameplay(engine);
    auto window = openWindow(state, engine, float(state.range(0)) / 100);
    if (!window) return;
    for (auto _ : state) {
        window->draw(kFrame);
        window->show();
        glFinish();
    }
}
BENCHMARK(BM_WindowGameplayFrame)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_HeadlessGameplayFrame(benchmark::State& state) {
    eng::Engine engine;
    startGameplay(engine);
    if (engine.timeScale() != 1) state.SkipWithError("the level's task did not close");
    for (auto _ : state) engine.runFrame(kFrame);
}
BENCHMARK(BM_HeadlessGameplayFrame)->Unit(benchmark::kMillisecond);

}  // namespace
