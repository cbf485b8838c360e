// The window's frame: the gameplay scene drawn at 1280 x 720 against an empty frame (clear and
// show) as the baseline, both on the same window; and the gameplay scene's headless frame. The
// drawn ones need a display (run under tests/window/under-x.sh); without one they say so and skip.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/GameplayStart.h"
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

}  // namespace
