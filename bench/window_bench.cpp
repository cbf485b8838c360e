// The window's frame: the gameplay scene drawn at 1280 x 720 against an empty frame (clear and
// show) as the baseline, both on the same window; and the gameplay scene's headless frame, and
// against it the layout of its canvas that the window makes every frame (no display needed). The
// drawn ones need a display (run under tests/window/under-x.sh); without one they say so and skip.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/GameplayStart.h"
#include "platform/uilayout/UiLayout.h"
#include "platform/window/Gl.h"

namespace {

using bench::kFrame;
using bench::openWindow;
using bench::startGameplay;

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

// With a long line open in the dialogue: its place is looked for and its text fitted each time.
void BM_GameplayLayout(benchmark::State& state) {
    eng::Engine engine;
    startGameplay(engine);
    eng::GameObject* talk = engine.find("Story/DialogueManager");
    if (!talk || !eng::callOperation(*talk->components().front(), "LoadDialoguetime",
                                     "Boy: Come to me and I will throw the ball across the lawn, then bring it back."))
        state.SkipWithError("no dialogue to open");
    for (int i = 0; i < 200; ++i) engine.runFrame(kFrame);
    for (auto _ : state) benchmark::DoNotOptimize(eng::layoutCanvases(engine, {1280, 720}, true));
}
BENCHMARK(BM_GameplayLayout)->Unit(benchmark::kMillisecond);

}  // namespace
