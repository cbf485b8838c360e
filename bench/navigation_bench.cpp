// Navigation: a thousand agents in a house, their destinations set every frame, walking on the
// navigation mesh, beside DetourCrowd alone doing the same on the same mesh with the same
// settings; building the mesh for the house and for the gameplay scene; and the first frames of
// each level, while the mesh builds on a worker thread.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/recast/NavMeshBuild.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/recast/NavCrowd.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"
#include "progress/Levels.h"

namespace {

constexpr float kFrame = 0.02f;
constexpr int kAgents = 1000;
constexpr float kHalf = 15;  // the house is 30 by 30, in four rooms with doors between them

void wall(eng::Engine& engine, eng::Vec3 at, eng::Vec3 size) {
    eng::GameObject* o = engine.createObject("Wall");
    o->node().setPosition(at);
    o->addComponent<eng::BoxCollider>()->size = size;
}

void buildHouse(eng::Engine& engine) {
    wall(engine, {0, -0.5f, 0}, {2 * kHalf, 1, 2 * kHalf});  // the floor
    for (float s : {-kHalf, kHalf}) {
        wall(engine, {0, 1, s}, {2 * kHalf, 2, 0.3f});
        wall(engine, {s, 1, 0}, {0.3f, 2, 2 * kHalf});
    }
    // The inner walls, each with a door two units wide halfway along either half.
    for (auto [from, to] : {std::pair{-kHalf, -8.5f}, std::pair{-6.5f, 6.5f}, std::pair{8.5f, kHalf}}) {
        wall(engine, {0, 1, (from + to) / 2}, {0.3f, 2, to - from});
        wall(engine, {(from + to) / 2, 1, 0}, {to - from, 2, 0.3f});
    }
    for (int i = 0; i < 8; ++i)  // tables and beds
        wall(engine, {(i % 4 - 1.5f) * 7, 0.5f, (i < 4 ? -1 : 1) * 4.0f}, {2, 1, 1});
}

eng::Vec3 somewhere(eng::Random& random) {
    return {random.range(-kHalf + 1, kHalf - 1), 0, random.range(-kHalf + 1, kHalf - 1)};
}

// A point up to four units away in x and z, inside the house.
eng::Vec3 near(eng::Vec3 p, eng::Random& random) {
    auto clamp = [](float v) { return std::clamp(v, -kHalf + 1, kHalf - 1); };
    return {clamp(p.x + random.range(-4.0f, 4.0f)), 0, clamp(p.z + random.range(-4.0f, 4.0f))};
}

struct Household {
    explicit Household(bool house) {
        engine.log().setEcho(false);
        engine.random().seed(7);
        if (house) buildHouse(engine);
        for (int i = 0; i < kAgents; ++i) {
            eng::GameObject* o = engine.createObject("Mouse");
            o->node().setPosition(somewhere(engine.random()));
            auto* m = o->addComponent<eng::CharacterMover>();  // gives the agent its size
            m->radius = 0.25f;
            m->height = 1;
            auto* a = o->addComponent<eng::NavAgent>();
            a->speed = 2;
            agents.push_back({a, near(o->node().position(), engine.random())});
        }
        frame();
        nav().finishBuild();
        for (int i = 0; i < 10; ++i) frame();  // the first paths found
    }

    // Every agent's destination circles slowly about its goal; each frame a hundredth of them
    // take a new goal elsewhere in the house.
    void frame() {
        ++frames;
        for (size_t i = 0; i < agents.size(); ++i) {
            Walker& w = agents[i];
            if ((frames + i) % 100 == 0) w.goal = near(w.agent->node().position(), engine.random());
            w.agent->setDestination(destination(w.goal, frames, i));
        }
        engine.runFrame(kFrame);
    }
    static eng::Vec3 destination(eng::Vec3 goal, uint64_t frame, size_t i) {
        float a = float(frame) * 0.02f + float(i);
        return goal + eng::Vec3{std::cos(a), 0, std::sin(a)} * 0.3f;
    }

    eng::Navigation& nav() { return engine.service<eng::Navigation>(); }

    struct Walker {
        eng::NavAgent* agent;
        eng::Vec3 goal;
    };
    eng::Engine engine;
    std::vector<Walker> agents;
    uint64_t frames = 0;
};

// The baseline: DetourCrowd alone, on the same mesh and with the crowd's settings, doing the
// same updates: the same agents from the same places, the same destinations each frame, a path
// asked for only when a destination moves to another polygon (else the path's end moves along
// its corridor), and one crowd update a frame.
struct DetourHousehold {
    DetourHousehold(eng::NavMeshData data, float radius) {
        mesh.init(data.bytes.release(), data.size, DT_TILE_FREE_DATA);
        query.init(&mesh, 2048);
        crowd.init(1024, radius, &mesh);
        dtObstacleAvoidanceParams avoid = *crowd.getObstacleAvoidanceParams(0);
        eng::NavCrowd::avoidanceParams(avoid);
        crowd.setObstacleAvoidanceParams(0, &avoid);
        random.seed(7);
        for (int i = 0; i < kAgents; ++i) {
            eng::Vec3 at = somewhere(random);
            dtCrowdAgentParams p;
            eng::NavCrowd::agentParams(p, radius, 1, 2);
            agents.push_back({crowd.addAgent(&at.x, &p), near(at, random), 0});
        }
        for (int i = 0; i < 11; ++i) frame();
    }

    void frame() {
        ++frames;
        for (size_t i = 0; i < agents.size(); ++i) {
            Walker& w = agents[i];
            const float* at = crowd.getAgent(w.index)->npos;
            if ((frames + i) % 100 == 0) w.goal = near({at[0], at[1], at[2]}, random);
            send(w, Household::destination(w.goal, frames, i));
        }
        crowd.update(kFrame, nullptr);
    }

    struct Walker {
        int index;
        eng::Vec3 goal;
        dtPolyRef poly;
    };
    void send(Walker& w, eng::Vec3 to);
    dtNavMesh mesh;
    dtNavMeshQuery query;
    dtCrowd crowd;
    eng::Random random;
    std::vector<Walker> agents;
    uint64_t frames = 0;
};

void DetourHousehold::send(Walker& w, eng::Vec3 to) {
    static constexpr float kReach[3] = {2, 4, 2};
    dtCrowdAgent* ag = crowd.getEditableAgent(w.index);
    const dtQueryFilter* filter = crowd.getFilter(ag->params.queryFilterType);
    dtPolyRef ref = 0;
    eng::Vec3 on = to;
    float height = 0;
    if (w.poly && dtStatusSucceed(query.getPolyHeight(w.poly, &to.x, &height))) {
        ref = w.poly;
        on.y = height;
    } else {
        query.findNearestPoly(&to.x, kReach, filter, &ref, &on.x);
    }
    if (!ref) return;
    if (ref == w.poly && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        ag->corridor.moveTargetPosition(&on.x, &query, filter);
        dtVcopy(ag->targetPos, ag->corridor.getTarget());
        return;
    }
    crowd.requestMoveTarget(w.index, ref, &on.x);
    w.poly = ref;
}

// ofDetour: the time of a frame over DetourCrowd's alone, the two timed in turns, a few
// frames each, so that both see the same load on the machine.
void BM_NavCrowdFrame(benchmark::State& state) {
    Household h(true);
    if (h.nav().state() != eng::Navigation::State::Ready) state.SkipWithError("no navigation mesh");
    uint64_t requests = h.nav().pathRequests();
    for (auto _ : state) h.frame();
    state.counters["pathRequestsPerFrame"] =
        double(h.nav().pathRequests() - requests) / double(std::max<int64_t>(1, state.iterations()));
    state.counters["polygons"] = h.nav().polygons();

    Household mine(true);
    DetourHousehold theirs(eng::buildNavMesh(mine.nav().staticGeometry(), mine.nav().agentSize()),
                           mine.nav().agentSize().radius);
    double myTime = 0, theirTime = 0;
    for (int round = 0; round < 40; ++round) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 5; ++i) mine.frame();
        auto middle = std::chrono::steady_clock::now();
        for (int i = 0; i < 5; ++i) theirs.frame();
        auto end = std::chrono::steady_clock::now();
        myTime += std::chrono::duration<double>(middle - start).count();
        theirTime += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["ofDetour"] = myTime / theirTime;
}
BENCHMARK(BM_NavCrowdFrame)->Unit(benchmark::kMillisecond);

// ---- building the mesh, from the geometry as the first frame copies it

struct GamePlay {
    explicit GamePlay(bool withAgent) {
        engine.log().setEcho(false);
        auto& scenes = engine.service<eng::SceneManager>();
        scenes.setSceneDir(std::string(PUPPY_SOURCE_DIR) + "/scenes");
        ok = scenes.load("GamePlay");
        engine.flushEndOfFrame();
        if (withAgent) engine.createObject("Rabbit")->addComponent<eng::NavAgent>();
    }
    eng::Engine engine;
    bool ok = false;
};

void BM_NavMeshBuild(benchmark::State& state) {
    eng::NavGeometry geometry;
    eng::NavAgentSize size;
    if (state.range(0) == 0) {
        GamePlay game(true);
        if (!game.ok) state.SkipWithError("GamePlay did not load");
        geometry = game.engine.service<eng::Navigation>().staticGeometry();
        size = game.engine.service<eng::Navigation>().agentSize();
    } else {
        Household h(true);
        geometry = h.nav().staticGeometry();
        size = h.nav().agentSize();
    }
    int polygons = 0;
    for (auto _ : state) {
        eng::NavMeshData data = eng::buildNavMesh(geometry, size);
        polygons = data.polygons;
        benchmark::DoNotOptimize(data.bytes.get());
    }
    state.SetLabel(state.range(0) == 0 ? "GamePlay" : "house");
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first ten frames of each level, one by one, while the mesh builds on the worker: none
// may wait for it. Each iteration is a fresh engine and load; the iteration's time is the ten
// frames' sum, and maxFrameMs the longest single frame of all iterations. takeUpFrameMs is the
// frame that takes the mesh up, a quarter of a second of game time later, the longest of all
// iterations: frames run back to back here, far faster than the clock, so it waits for the rest
// of the build, as no frame of a game played in real time does.
void BM_GamePlayFirstFrames(benchmark::State& state) {
    const int level = int(state.range(0));
    double longest = 0, takeUp = 0;
    auto timed = [](eng::Engine& engine) {
        auto start = std::chrono::steady_clock::now();
        engine.runFrame(kFrame);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        auto engine = std::make_unique<eng::Engine>();
        engine->log().setEcho(false);
        engine->setStore(eng::PrefStore::inMemory());
        engine->store().setInt("Activity", level);
        engine->store().setInt("UnlockedLevel", Levels::kLast);
        auto& scenes = engine->service<eng::SceneManager>();
        scenes.setSceneDir(std::string(PUPPY_SOURCE_DIR) + "/scenes");
        if (!scenes.load("GamePlay")) {
            state.SkipWithError("GamePlay did not load");
            break;
        }
        engine->flushEndOfFrame();
        double sum = 0;
        for (int i = 0; i < 10; ++i) {
            double s = timed(*engine);
            sum += s;
            longest = std::max(longest, s);
        }
        state.SetIterationTime(sum);
        auto& nav = engine->service<eng::Navigation>();
        for (int i = 0; i < 50 && nav.state() == eng::Navigation::State::Building; ++i) {
            double s = timed(*engine);
            if (nav.state() != eng::Navigation::State::Building) takeUp = std::max(takeUp, s);
        }
        engine.reset();
    }
    state.SetLabel(std::string("level ").append(std::to_string(level)));
    state.counters["maxFrameMs"] = longest * 1e3;
    state.counters["takeUpFrameMs"] = takeUp * 1e3;
}
BENCHMARK(BM_GamePlayFirstFrames)->DenseRange(0, Levels::kLast)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
