/*
 * Checks when a routine begins, resumes and ends, by running an engine one frame at a time. Tests
 * start small coroutines on the component of a Root/Host scene, either from the test body, which
 * is frame 0, or through g_inTick from inside a tick. Results come back as frame numbers and
 * counters written through pointers, or as lines in the shared trace, whose order matters. The
 * order the tests hold a frame to is ticks, then resumed routines, then late ticks, then
 * end-of-frame waits.
 */
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::GameObject;
using puppy_test::note;
using puppy_test::trace;
using Lines = std::vector<std::string>;

// Records the frame in which its wait ended.
eng::Routine endsAfter(eng::Wait wait, std::optional<uint64_t>* endFrame) {
    // The frame number is read after the wait resumes, so it names the frame that ended it. Until
    // then the optional stays empty, which is how a test sees a wait still pending.
    co_await wait;
    *endFrame = eng::engine().time().frame;
}

// Counts the frames it has seen until stopped.
eng::Routine countFrames(int* count) {
    for (;;) {
        // The wait comes before the count, so starting adds nothing and each later frame adds one:
        // two frames after the start the count is 2.
        co_await eng::nextFrame();
        ++*count;
    }
}

// Creating the coroutine runs none of it. The first note is written when the routine is started,
// so a refused start leaves the trace empty.
eng::Routine twoParts(eng::Component* self) {
    note(*self, "first");
    co_await eng::nextFrame();
    note(*self, "second");
}

// Starts what the test gives it from inside its per-frame tick, once.
std::function<void(eng::Component&)> g_inTick;
class RoutineHost : public eng::Component {
    ENG_COMPONENT(RoutineHost)
    void onTick() {
        // The global is emptied before the function is called, so it runs in one tick only.
        // Anything it notes comes before that frame's "tick" in the trace.
        if (auto fn = std::exchange(g_inTick, {})) fn(*this);
        note(*this, "tick");
    }
    void onLateTick() { note(*this, "late"); }
    eng::Routine Blink() { return twoParts(this); }
};
ENG_DESCRIBE(RoutineHost, t) { t.op("Blink", &RoutineHost::Blink); }

class Routines : public puppy_test::EngineTest {
protected:
    Routines() {
        root = make("Root");
        object = make("Host", root);
        host = add<RoutineHost>(object);
        load({root});
    }
    // A test may end before a tick has used the function, and the locals it captured by reference
    // are gone by then. Clearing it keeps it out of the next test's first tick.
    ~Routines() override { g_inTick = {}; }

    GameObject* root;
    GameObject* object;
    RoutineHost* host;
};

enum class StartedIn { SceneLoad, Tick };
void PrintTo(StartedIn s, std::ostream* os) { *os << (s == StartedIn::Tick ? "in a tick" : "at scene load"); }

struct WaitCase {
    const char* name;
    std::function<eng::Wait()> wait;
    float timeScale;
    int framesLater;  // frames after the one it began in; -1: not within 50 frames
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class Waits : public Routines, public ::testing::WithParamInterface<std::tuple<WaitCase, StartedIn>> {};

// Frames are 0.02 s; a wait begun at scene load begins in frame 0, one begun in a tick in frame 1.
TEST_P(Waits, EndOnTheFirstFrameTheirTimeHasPassedAndNeverInTheFrameTheyBegan) {
    // Named, not bound: a lambda below captures it.
    const WaitCase& c = std::get<0>(GetParam());
    const StartedIn where = std::get<1>(GetParam());
    engine.setTimeScale(c.timeScale);
    std::optional<uint64_t> end;
    uint64_t began = 0;
    if (where == StartedIn::SceneLoad) {
        host->startRoutine(endsAfter(c.wait(), &end));
    } else {
        // Capturing by reference holds because the tick runs inside the frames(1) loop below,
        // while c and end still exist.
        g_inTick = [&](eng::Component& self) { self.startRoutine(endsAfter(c.wait(), &end)); };
        began = 1;
    }
    for (int i = 0; i < 50 && !end; ++i) frames(1);
    if (c.framesLater < 0) {
        EXPECT_FALSE(end) << "ended in frame " << *end;
    } else {
        ASSERT_TRUE(end);
        EXPECT_EQ(*end, began + uint64_t(c.framesLater));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Engine, Waits,
    ::testing::Combine(::testing::Values(WaitCase{"ZeroSeconds", [] { return eng::waitSeconds(0); }, 1, 1},
                                         WaitCase{"OneFrameOfSeconds", [] { return eng::waitSeconds(0.02); }, 1, 1},
                                         WaitCase{"PartOfAFrameMore", [] { return eng::waitSeconds(0.03); }, 1, 2},
                                         WaitCase{"FiveFrames", [] { return eng::waitSeconds(0.1); }, 1, 5},
                                         WaitCase{"HalfSpeed", [] { return eng::waitSeconds(0.02); }, 0.5f, 2},
                                         WaitCase{"ZeroSecondsStopped", [] { return eng::waitSeconds(0); }, 0, 1},
                                         WaitCase{"SecondsStopped", [] { return eng::waitSeconds(0.02); }, 0, -1},
                                         WaitCase{"NextFrame", [] { return eng::nextFrame(); }, 1, 1},
                                         WaitCase{"NextFrameStopped", [] { return eng::nextFrame(); }, 0, 1}),
                       ::testing::Values(StartedIn::SceneLoad, StartedIn::Tick)),
    [](const auto& p) {
        return std::string(std::get<0>(p.param).name) + (std::get<1>(p.param) == StartedIn::Tick ? "InTick" : "AtLoad");
    });

TEST_F(Routines, TimedWaitsStandStillWhileTheTimeScaleIsZero) {
    std::optional<uint64_t> end;
    host->startRoutine(endsAfter(eng::waitSeconds(0.05), &end));
    frames(1);  // 0.02 s of the wait gone
    engine.setTimeScale(0);
    frames(30);
    EXPECT_FALSE(end);
    // Frame 1 gave 0.02 s and frames 2 to 31 nothing. Frame 32 makes it 0.04 s, short of 0.05, and
    // frame 33 makes it 0.06, so the wait ends there.
    engine.setTimeScale(1);
    frames(1);
    EXPECT_FALSE(end);
    frames(1);
    EXPECT_EQ(end, 33u);
}

TEST_F(Routines, EndOfFrameWaitEndsAfterTheLateTicksOfThatFrame) {
    g_inTick = [](eng::Component& self) {
        // The lambda captures nothing and takes the component as a parameter: a coroutine keeps
        // copies of its parameters but not the lambda object, which is gone once this statement
        // ends.
        self.startRoutine([](eng::Component* c) -> eng::Routine {
            co_await eng::endOfFrame();
            note(*c, "end of frame");
        }(&self));
    };
    frames(2);
    EXPECT_EQ(trace(), (Lines{"Host.tick", "Host.late", "Host.end of frame", "Host.tick", "Host.late"}));
}

TEST_F(Routines, UntilIsCheckedOnceAFrameAndEndsInTheFrameItHolds) {
    bool open = false;
    int checks = 0;
    std::optional<uint64_t> end;
    host->startRoutine(endsAfter(eng::waitUntil([&] {
                                     ++checks;
                                     return open;
                                 }),
                                 &end));
    frames(4);
    EXPECT_FALSE(end);
    EXPECT_EQ(checks, 4);
    // Four frames made four checks, so the start itself made none. The tick of frame 5 opens it
    // before that frame's check, which then succeeds, and the three frames after add no more.
    g_inTick = [&](eng::Component&) { open = true; };
    frames(1);
    EXPECT_EQ(end, 5u);
    frames(3);
    EXPECT_EQ(checks, 5);
}

TEST_F(Routines, FirstPartRunsInsideTheStartCall) {
    host->startRoutine(twoParts(host));
    EXPECT_EQ(trace(), Lines{"Host.first"});
    frames(1);
    // The second part falls between the tick and the late tick: a next-frame wait resumes after
    // the ticks of its frame.
    EXPECT_EQ(trace(), (Lines{"Host.first", "Host.tick", "Host.second", "Host.late"}));
}

TEST_F(Routines, StartingOnAHiddenObjectIsRefusedAndLogged) {
    root->setActive(false);
    eng::RoutineHandle h = host->startRoutine(twoParts(host), "TwoParts");
    EXPECT_FALSE(engine.scheduler().running(h));
    EXPECT_EQ(trace(), Lines{});
    EXPECT_TRUE(puppy_test::logHas(engine, "RoutineHost on Root/Host: routine \"TwoParts\" refused"))
        << puppy_test::logText(engine);
    // Showing the object again does not bring the refused routine back; the two frames hold ticks
    // alone.
    root->setActive(true);
    frames(2);
    EXPECT_EQ(trace(), (Lines{"Host.tick", "Host.late", "Host.tick", "Host.late"}));
}

TEST_F(Routines, ARoutineOperationCalledByNameIsStarted) {
    ASSERT_TRUE(eng::callOperation(*host, "Blink", nullptr));
    EXPECT_EQ(trace(), Lines{"Host.first"});
    frames(1);
    EXPECT_EQ(trace(), (Lines{"Host.first", "Host.tick", "Host.second", "Host.late"}));

    trace().clear();
    object->setActive(false);
    eng::callOperation(*host, "Blink", nullptr);
    EXPECT_EQ(trace(), Lines{});
    EXPECT_TRUE(puppy_test::logHas(engine, "refused")) << puppy_test::logText(engine);
}

// Carries the fixture's protected members to the case lambdas, which stand outside the class and
// could not reach them.
struct Scene {
    eng::Engine& engine;
    GameObject* root;
    GameObject* object;
    RoutineHost* host;
};

struct StopCase {
    const char* name;
    std::function<void(const Scene& w, eng::RoutineHandle h)> act;
    bool keepsRunning;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class Stopping : public Routines, public ::testing::WithParamInterface<StopCase> {};

TEST_P(Stopping, EndsOnHidingStoppingOrDestructionButNotOnDisabling) {
    int count = 0;
    eng::RoutineHandle h = host->startRoutine(countFrames(&count), "Count");
    frames(2);
    // Two frames count to 2 before the action. Three more make 5 if the routine lives on, and
    // leave 2 if the action ended it.
    ASSERT_EQ(count, 2);
    GetParam().act(Scene{engine, root, object, host}, h);
    frames(3);
    EXPECT_EQ(count, GetParam().keepsRunning ? 5 : 2);
    EXPECT_EQ(engine.scheduler().running(h), GetParam().keepsRunning);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, Stopping,
    ::testing::Values(StopCase{"HideObject", [](const Scene& w, auto) { w.object->setActive(false); }, false},
                      StopCase{"HideParent", [](const Scene& w, auto) { w.root->setActive(false); }, false},
                      StopCase{"HideAndShowAgain",
                               [](const Scene& w, auto) {
                                   // Hiding ends the routine for good, so showing the parent again
                                   // right away does not resume it.
                                   w.root->setActive(false);
                                   w.root->setActive(true);
                               },
                               false},
                      StopCase{"ByName", [](const Scene& w, auto) { w.host->stopRoutines("Count"); }, false},
                      StopCase{"ByHandle", [](const Scene& w, auto h) { w.host->stopRoutine(h); }, false},
                      StopCase{"AllOfTheComponent", [](const Scene& w, auto) { w.host->stopAllRoutines(); }, false},
                      StopCase{"DestroyComponent", [](const Scene& w, auto) { w.engine.destroy(w.host); }, false},
                      StopCase{"DestroyObject", [](const Scene& w, auto) { w.engine.destroy(w.object); }, false},
                      StopCase{"Disable", [](const Scene& w, auto) { w.host->setEnabled(false); }, true},
                      StopCase{"OtherName", [](const Scene& w, auto) { w.host->stopRoutines("Other"); }, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Routines, DestroyingTheComponentEndsItsRoutinesAtOnce) {
    int count = 0;
    host->startRoutine(countFrames(&count));
    g_inTick = [&](eng::Component& self) { engine.destroy(&self); };
    frames(1);  // the tick runs before routines resume
    EXPECT_EQ(count, 0);
    EXPECT_EQ(engine.scheduler().liveRoutines(), 0u);
}

TEST_F(Routines, ARoutineThatHidesItsOwnObjectEndsThere) {
    int after = 0;
    host->startRoutine([](GameObject* o, int* a) -> eng::Routine {
        co_await eng::nextFrame();
        // The routine hides its object while it is itself running. The wait that follows does not
        // come back, even after the object is shown again, so the count stays 0.
        o->setActive(false);
        co_await eng::nextFrame();
        ++*a;
    }(object, &after));
    frames(1);
    object->setActive(true);
    frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine.scheduler().liveRoutines(), 0u);
}

}  // namespace
