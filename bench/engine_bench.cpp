// The engine's per-frame costs: ticking components against a plain loop of virtual calls over
// the same objects, what waiting routines and pending delayed calls add to a frame, the game's
// own scene beside idle objects, and unloading a flat scene.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneManager.h"

namespace {

// The plain loop's view of a ticking object.
class Tickable {
public:
    virtual ~Tickable() = default;
    virtual void tick() = 0;
};

class BenchTicker : public eng::Component, public Tickable {
    ENG_COMPONENT(BenchTicker)
    void onTick() { work(); }
    void tick() override { work(); }
    void work() { value = value * 0.999f + 1.0f; }
    float value = 0;
};
ENG_DESCRIBE(BenchTicker, t) {}

// A second kind of tickable object: with one kind only, the compiler would turn the plain
// loop's virtual calls into inlined direct ones.
class OtherTickable : public Tickable {
public:
    void tick() override { ++count; }
    int count = 0;
};

// Has no per-frame step: holds routines and delayed calls only.
class BenchIdle : public eng::Component {
    ENG_COMPONENT(BenchIdle)
    void Ping() {}
};
ENG_DESCRIBE(BenchIdle, t) { t.op("Ping", &BenchIdle::Ping); }

constexpr float kFrame = 0.02f;
constexpr double kFarFuture = 1e9;

struct Ticking {
    Ticking(int n) {
        engine.log().setEcho(false);
        for (int i = 0; i < n; ++i) tickers.push_back(engine.createObject("Ticker")->addComponent<BenchTicker>());
        engine.runFrame(kFrame);  // before-first-frame steps out of the way
    }
    eng::Engine engine;
    std::vector<BenchTicker*> tickers;
};

void perComponent(benchmark::State& state, int n) {
    state.counters["per_component"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameOfTickingComponents(benchmark::State& state) {
    const int n = int(state.range(0));
    Ticking world(n);
    for (auto _ : state) world.engine.runFrame(kFrame);
    perComponent(state, n);
}
BENCHMARK(BM_FrameOfTickingComponents)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_PlainVirtualLoop(benchmark::State& state) {
    const int n = int(state.range(0));
    Ticking world(n);
    std::vector<Tickable*> objects(world.tickers.begin(), world.tickers.end());
    OtherTickable other;
    objects.push_back(&other);
    for (auto _ : state) {
        for (Tickable* t : objects) t->tick();
        benchmark::ClobberMemory();
    }
    perComponent(state, n);
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(10000)->Arg(100000);

// Idle components spread over objects, each holding its share of routines or calls.
struct Idle {
    explicit Idle(int objects = 1000) {
        engine.log().setEcho(false);
        for (int i = 0; i < objects; ++i) holders.push_back(engine.createObject("Idle")->addComponent<BenchIdle>());
        engine.runFrame(kFrame);
    }
    eng::Engine engine;
    std::vector<BenchIdle*> holders;
};

eng::Routine waitFar() { co_await eng::waitSeconds(kFarFuture); }

void BM_FrameBaseline(benchmark::State& state) {
    Idle world;
    for (auto _ : state) world.engine.runFrame(kFrame);
}
BENCHMARK(BM_FrameBaseline);

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    Idle world;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) world.holders[size_t(i) % world.holders.size()]->startRoutine(waitFar());
    world.engine.runFrame(kFrame);
    if (world.engine.scheduler().liveRoutines() != size_t(n)) state.SkipWithError("routines did not start");
    for (auto _ : state) world.engine.runFrame(kFrame);
    if (world.engine.scheduler().liveRoutines() != size_t(n)) state.SkipWithError("a routine ended");
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(1000)->Arg(100000);

void BM_FrameWithPendingCalls(benchmark::State& state) {
    Idle world;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) world.holders[size_t(i) % world.holders.size()]->invoke("Ping", kFarFuture);
    world.engine.runFrame(kFrame);
    for (auto _ : state) world.engine.runFrame(kFrame);
    if (!world.holders.front()->isInvoking("Ping")) state.SkipWithError("a call ran");
}
BENCHMARK(BM_FrameWithPendingCalls)->Arg(1000)->Arg(100000);

}  // namespace

// ---- unloading: the engine's share of replacing a flat scene, with no physics in it

void BM_UnloadFlatScene(benchmark::State& state) {
    const int n = int(state.range(0));
    eng::Engine engine;
    engine.log().setEcho(false);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<eng::GameObject*> roots;
        for (int i = 0; i < n; ++i) {
            eng::GameObject* o = engine.createDetached("Thing");
            o->addComponent<BenchIdle>();
            roots.push_back(o);
        }
        engine.replaceScene(std::move(roots), {});
        state.ResumeTiming();
        engine.replaceScene({}, {});
    }
    state.counters["per_object"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UnloadFlatScene)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// ---- the game's own scene: one headless frame, paused and running, and with idle objects
// beside it that should cost nothing per frame

struct GamePlay {
    explicit GamePlay(int idleObjects, float timeScale) {
        engine.log().setEcho(false);
        auto& scenes = engine.service<eng::SceneManager>();
        scenes.setSceneDir(std::string(PUPPY_SOURCE_DIR) + "/scenes");
        ok = scenes.load("GamePlay");
        engine.flushEndOfFrame();
        for (int i = 0; i < idleObjects; ++i) engine.createObject("Idle")->addComponent<BenchIdle>();
        for (int i = 0; i < 50; ++i) engine.runFrame(kFrame);  // past the opening steps
        engine.setTimeScale(timeScale);
    }
    eng::Engine engine;
    bool ok = false;
};

void BM_GamePlayFrame(benchmark::State& state) {
    GamePlay game(int(state.range(0)), float(state.range(1)));
    if (!game.ok) state.SkipWithError("GamePlay did not load");
    for (auto _ : state) game.engine.runFrame(kFrame);
}
BENCHMARK(BM_GamePlayFrame)
    ->ArgNames({"idle", "scale"})
    ->Args({0, 0})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({0, 1})
    ->Args({1000, 1})
    ->Args({10000, 1});
