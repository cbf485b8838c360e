#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/SoakChecks.h"
#include "app/SoakRun.h"
#include "platform/core/TypeBuilder.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/ui/PointerEvent.h"
#include "tests/unit/support/Fixture.h"

namespace {

// A soak of `gameSeconds` over scenes of its own (name, file text), on a store of its own; it
// judges memory only when every scene is visited within `settleSeconds` before the end.
app::SoakSummary soakOver(const std::vector<std::pair<std::string, std::string>>& scenes, double gameSeconds,
                          double settleSeconds = 60) {
    puppy_test::TempDir dir;
    std::filesystem::create_directory(dir.path() / "scenes");
    for (const auto& [name, text] : scenes) puppy_test::writeBytes(dir.file("scenes/" + name + ".json"), text);
    app::SoakSettings settings;
    settings.gameSeconds = gameSeconds;
    settings.settleSeconds = settleSeconds;
    settings.sceneDir = dir.file("scenes");
    settings.save = dir.file("progress.db");
    std::FILE* out = std::tmpfile();
    app::SoakSummary s = app::runSoak(settings, out);
    std::fclose(out);
    return s;
}

// The loop has no exit, so the routine stays in the engine's count until something else ends it.
eng::Routine forever() {
    for (;;) co_await eng::nextFrame();
}

// Keeps a routine running and a call waiting for as long as it lives.
class Busy : public eng::Component {
    ENG_COMPONENT(Busy)
    void onStart() {
        startRoutine(forever(), "forever");
        // The long delay keeps the call waiting while a test runs its few frames and counts. The
        // name matches the operation registered below.
        invoke("Later", 1000);
    }
    void Later() {}
};
ENG_DESCRIBE(Busy, t) { t.op("Later", &Busy::Later); }

class SoakHoldings : public puppy_test::EngineTest {
protected:
    // A scene with one of everything the soak counts.
    void loadBusyScene() {
        // Root, Crate and Animal are the three objects; Busy, BoxCollider, PhysicsBody and
        // NavAgent are the four components. The counts expected below rest on this, so an addition
        // here changes them too.
        eng::GameObject* root = make("Root");
        add<Busy>(root);
        eng::GameObject* crate = make("Crate", root);
        add<eng::BoxCollider>(crate);
        add<eng::PhysicsBody>(crate);
        add<eng::NavAgent>(make("Animal", root));
        // The root alone is handed over, since Crate and Animal were made as its children.
        load({root});
        // Busy makes its routine and its call in onStart, so it needs frames to start in before
        // anything is counted.
        frames(2);
    }
};

TEST_F(SoakHoldings, EverythingAScenePutsInTheEngineIsCountedAndGoesWithIt) {
    // The baseline comes from the same engine before the load, so the checks compare differences
    // and don't depend on what the engine holds by itself.
    app::Holdings empty = app::holdingsOf(engine);
    loadBusyScene();
    app::Holdings busy = app::holdingsOf(engine);
    EXPECT_EQ(busy.objects, empty.objects + 3);
    EXPECT_EQ(busy.components, empty.components + 4);
    EXPECT_EQ(busy.routines, empty.routines + 1);
    EXPECT_EQ(busy.delayedCalls, empty.delayedCalls + 1);
    EXPECT_EQ(busy.physicsBodies, empty.physicsBodies + 1);
    EXPECT_EQ(busy.navAgents, empty.navAgents + 1);
    EXPECT_EQ(app::excessOver(busy, empty),
              "objects 3, components 4, routines 1, delayed calls 1, physics bodies 1, navigation agents 1");

    // An empty scene takes the place of the busy one. A frame later no count may be above the
    // baseline, which the report shows as an empty string.
    load({});
    frames(1);
    EXPECT_EQ(app::excessOver(app::holdingsOf(engine), empty), "");
}

TEST_F(SoakHoldings, ADestroyedComponentTakesItsRoutineAndCallAlong) {
    loadBusyScene();
    app::Holdings before = app::holdingsOf(engine);
    // Root itself stays, so the drop of one in these counts comes from Busy and not from its
    // object going away. The counting waits a frame, so the removal need not be immediate.
    engine.destroy(engine.find("Root")->getComponent<Busy>());
    frames(1);
    app::Holdings after = app::holdingsOf(engine);
    EXPECT_EQ(after.routines + 1, before.routines);
    EXPECT_EQ(after.delayedCalls + 1, before.delayedCalls);
    EXPECT_EQ(after.components + 1, before.components);
}

TEST(SoakScenes, EveryJsonFileInTheFolderIsAScene) {
    puppy_test::TempDir dir;
    // Two of these four names count as scenes. A.json.bak is left out because its last extension
    // is .bak, and the result must be sorted and without extensions although Splash is written
    // first.
    for (const char* f : {"Splash.json", "Main Menu.json", "notes.txt", "A.json.bak"})
        puppy_test::writeBytes(dir.file(f), "{}");
    // A folder is not a scene, even with the right extension.
    std::filesystem::create_directory(dir.path() / "Sub.json");
    EXPECT_EQ(app::sceneNames(dir.path().string()), (std::vector<std::string>{"Main Menu", "Splash"}));
}

// Fails each frame as a step with a missing reference does.
class Faulty : public eng::Component {
    ENG_COMPONENT(Faulty)
    void onTick() { eng::throwMissing("Target"); }
};
ENG_DESCRIBE(Faulty, t) {}

struct SoakCase {
    const char* name;
    const char* splash;  // the one scene
    bool passes;
    const char* failure;  // the start of the first failure line
};
// GoogleTest finds this overload through the argument's type and prints the case's name instead of
// the bytes of the struct.
void PrintTo(const SoakCase& c, std::ostream* os) { *os << c.name; }

class ShortSoak : public ::testing::TestWithParam<SoakCase> {};

TEST_P(ShortSoak, FailsOnAFaultTheSceneDidNotAskFor) {
    app::SoakSummary s = soakOver({{"Splash", GetParam().splash}}, 30);
    EXPECT_EQ(s.passed(), GetParam().passes);
    EXPECT_EQ(s.visited.count("Splash"), GetParam().failure != std::string("load \"Splash\"") ? 1u : 0u);
    EXPECT_GT(s.leftoverChecks, 0u);
    if (!GetParam().passes) {
        ASSERT_FALSE(s.failures.empty());
        EXPECT_EQ(s.failures[0].rfind(GetParam().failure, 0), 0u) << s.failures[0];
        EXPECT_EQ(s.failures.size(), 1u) << "the same line again is not a new failure";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ShortSoak,
    ::testing::Values(
        SoakCase{"Quiet", R"({"objects": [{"name": "Box", "components": [{"type": "Busy"}]}]})", true, ""},
        SoakCase{"FaultEveryFrame", R"({"objects": [{"name": "Box", "components": [{"type": "Faulty"}]}]})", false,
                 "fault in \"Splash\": Faulty on Box"},
        SoakCase{"NoSplash", R"({"objects": [], "bad": 1})", false, "load \"Splash\""}));

// Takes every pointer event, and keeps what it was given.
int g_downs, g_begins, g_moves, g_ends, g_drops;
class Pad : public eng::Component {
    ENG_COMPONENT(Pad)
    void onPointerDown(const eng::PointerEvent&) { ++g_downs; }
    void onBeginDrag(const eng::PointerEvent&) { ++g_begins; }
    // The condition adds 0 or 1, so a drag event without movement is not counted.
    void onDrag(const eng::PointerEvent& e) { g_moves += e.delta.x != 0 || e.delta.y != 0; }
    void onEndDrag(const eng::PointerEvent&) { ++g_ends; }
    void onDrop(const eng::PointerEvent& e) { g_drops += e.dragged != nullptr; }
};
ENG_DESCRIBE(Pad, t) {}

TEST(SoakPlayer, DragsAndDropsWhatTakesThemAndEndsEveryDragItBegins) {
    g_downs = g_begins = g_moves = g_ends = g_drops = 0;
    // Memory is not what this looks at.
    app::SoakSummary s =
        soakOver({{"Splash", R"({"objects": [{"name": "Pad", "components": [{"type": "Pad"}]}]})"}}, 120, 120);
    EXPECT_TRUE(s.passed());
    EXPECT_GT(s.input.drags, 0u);
    EXPECT_GT(s.input.drops, 0u);
    EXPECT_EQ(g_begins, int(s.input.drags));
    EXPECT_EQ(g_ends, g_begins);
    EXPECT_GT(g_moves, g_begins);
    EXPECT_EQ(g_drops, int(s.input.drops));
    EXPECT_EQ(g_downs, int(s.input.pointerDowns));
}

// Its button does not work until it has started, as nothing on screen is set up before then.
class StartsFirst : public eng::Component {
    ENG_COMPONENT(StartsFirst)
    bool started = false;
    void onStart() { started = true; }
    void Press() {
        // A click that comes too early throws here and so turns up as a failure in the run's
        // summary.
        if (!started) eng::throwMissing("what onStart sets up");
    }
};
ENG_DESCRIBE(StartsFirst, t) { t.op("Press", &StartsFirst::Press); }

TEST(SoakPlayer, ClicksOnlyOnceTheNewSceneHasStarted) {
    // One button needs its scene started; the other loads the scene again, as the game's own
    // buttons do, so that the next frame is the first of a new scene. Memory is not what this
    // looks at.
    app::SoakSummary s = soakOver({{"Splash", R"({"objects": [
        {"name": "Box", "components": [{"type": "StartsFirst"},
            {"type": "Button", "onClick": [{"target": "Box", "call": "StartsFirst.Press"}]}]},
        {"name": "Again", "components": [{"type": "LoadScene"},
            {"type": "Button", "onClick": [{"target": "Again", "call": "LoadScene.LoadSceneName", "arg": "Splash"}]}]}]})"}},
                                  1800, 1800);
    EXPECT_GT(s.input.clicks, 100u);
    EXPECT_TRUE(s.passed()) << s.failures.front();
}

// Keeps a little of what it is given every few seconds of game time: a leak of about 2.3 MiB an
// hour, as a cache that never forgets would make.
std::vector<std::unique_ptr<char[]>> g_leaked;
class Leaky : public eng::Component {
    ENG_COMPONENT(Leaky)
    float since = 0;
    void onTick() {
        since += engine().time().deltaTime;
        if (since < 6) return;
        since = 0;
        g_leaked.push_back(std::make_unique<char[]>(4096));
        std::memset(g_leaked.back().get(), 1, 4096);
    }
};
ENG_DESCRIBE(Leaky, t) {}

// Once a run, a while after the first minute, holds a large block for a few seconds and gives it
// back: the peak of a heavy level, not a leak.
bool g_heavyDone = false;
class Heavy : public eng::Component {
    ENG_COMPONENT(Heavy)
    std::unique_ptr<char[]> block;
    float held = 0;
    void onTick() {
        if (!g_heavyDone && engine().time().unscaledTime > 120) {
            g_heavyDone = true;
            block = std::make_unique<char[]>(40 << 20);
            std::memset(block.get(), 1, 40 << 20);
        }
        if (block && (held += engine().time().unscaledDeltaTime) > 5) block.reset();
    }
};
ENG_DESCRIBE(Heavy, t) {}

// Fills a cache the first time its scene is played, and keeps it for the run.
std::unique_ptr<char[]> g_cache;
class Cached : public eng::Component {
    ENG_COMPONENT(Cached)
    void onStart() {
        if (g_cache) return;
        g_cache = std::make_unique<char[]>(8 << 20);
        std::memset(g_cache.get(), 1, 8 << 20);
    }
};
ENG_DESCRIBE(Cached, t) {}

struct MemoryCase {
    const char* name;
    const char* component;  // on the second scene, toured after the splash
    bool passes;
};
void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.name; }

class SoakLeaks : public ::testing::TestWithParam<MemoryCase> {};

// An hour of play over two scenes: what the game keeps hold of past the first visit of every
// scene is a leak; memory given back, or taken once on a first visit, is not.
TEST_P(SoakLeaks, OnlyWhatKeepsGrowingAfterEverySceneWasVisitedIsALeak) {
    g_leaked.clear();
    g_heavyDone = false;
    g_cache.reset();
    app::SoakSummary s = soakOver({{"Splash", R"({"objects": [{"name": "Sign"}]})"},
                                   {"Yard", std::string(R"({"objects": [{"name": "Thing", "components": [{"type": ")") +
                                                GetParam().component + R"("}]}]})"}},
                                  3600);
    EXPECT_GT(s.heapSettled, 0u) << "the baseline was taken";
    EXPECT_EQ(s.passed(), GetParam().passes) << (s.failures.empty() ? "" : s.failures.front());
    if (!GetParam().passes) {
        ASSERT_EQ(s.failures.size(), 1u);
        EXPECT_EQ(s.failures[0].rfind("heap in use grew", 0), 0u) << s.failures[0];
    }
    g_leaked.clear();
    g_cache.reset();
}

INSTANTIATE_TEST_SUITE_P(Plays, SoakLeaks,
                         ::testing::Values(MemoryCase{"PlantedLeak", "Leaky", false},
                                           MemoryCase{"LargeBlockGivenBack", "Heavy", true},
                                           MemoryCase{"CacheFilledOnTheFirstVisit", "Cached", true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// A leak is growth past 5 % of the settled size, but a heap of a few MiB that gains a single
// allocator chunk has not leaked.
TEST(SoakMemory, GrowthAllowedIsFivePercentButNeverUnderOneMiB) {
    // Five per cent reaches 1 MiB at a settled size of 20 MiB, so the sizes up to there all allow
    // 1 MiB, and 40 MiB allows 2. The 133 MiB case gives 6.65 MiB, which pins the rounding down to
    // whole bytes.
    constexpr size_t MiB = size_t(1) << 20;
    struct Case {
        size_t settled, allowed;
    } cases[] = {{0, MiB}, {6 * MiB, MiB}, {20 * MiB, MiB}, {40 * MiB, 2 * MiB}, {133 * MiB, 133 * MiB / 20}};
    for (const Case& c : cases) EXPECT_EQ(app::allowedMemoryGrowth(c.settled), c.allowed) << c.settled;
}

}  // namespace
