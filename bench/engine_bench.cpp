// The engine's per-frame costs: ticking components against a plain loop of virtual calls over
// the same objects, and what waiting routines and pending delayed calls add to a frame.
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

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
