/*
 * Tests that a fault in one component's code is logged with its type, object path and step while
 * everything around it goes on running. Thrower fails in the step named by g_failIn, and Witness
 * components nearby note their steps so that their traces can be compared. g_failIn has to be set
 * before the scene is loaded, because creation and activation already run there. The later tests
 * raise the same fault from a routine, a delayed call and a wait condition.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "tests/unit/support/Fixture.h"

namespace {

using puppy_test::note;
using puppy_test::trace;
using puppy_test::traceOf;
using Lines = std::vector<std::string>;

// Listed in the order they run. Each string is at once the test parameter, the trace note and the
// step name expected in the log, so the wording has to match the engine's.
const Lines kSteps{"creation", "activation", "before first frame", "physics tick",
                   "tick",     "late tick",  "deactivation",       "destruction"};

// The step in which the thrower finds its reference missing.
std::string g_failIn;

// Every step either notes itself or, in the chosen one, reads a reference that was never set.
class Thrower : public eng::Component {
    ENG_COMPONENT(Thrower)
    void step(const std::string& name) {
        // Throws before the note, so the failing step leaves no line in the trace.
        if (name == g_failIn) (void)nothing->name();
        note(*this, name);
    }
    void onCreate() { step("creation"); }
    void onActivate() { step("activation"); }
    void onStart() { step("before first frame"); }
    void onPhysicsTick() { step("physics tick"); }
    void onTick() { step("tick"); }
    void onLateTick() { step("late tick"); }
    void onDeactivate() { step("deactivation"); }
    void onDestroy() { step("destruction"); }
    void Boom() { (void)nothing->name(); }
    eng::Ref<eng::GameObject> nothing;
};
ENG_DESCRIBE(Thrower, t) { t.op("Boom", &Thrower::Boom); }

class Witness : public eng::Component {
    ENG_COMPONENT(Witness)
    void onCreate() { note(*this, "creation"); }
    void onActivate() { note(*this, "activation"); }
    void onStart() { note(*this, "before first frame"); }
    void onPhysicsTick() { note(*this, "physics tick"); }
    void onTick() { note(*this, "tick"); }
    void onLateTick() { note(*this, "late tick"); }
    void onDeactivate() { note(*this, "deactivation"); }
    void onDestroy() { note(*this, "destruction"); }
};
ENG_DESCRIBE(Witness, t) {}

class Faults : public puppy_test::EngineTest {
protected:
    // Beside is a child of Faulty and is destroyed with it, so it goes through all eight steps.
    // Next is a sibling that stays alive and never reaches the ending ones.
    Faults() {
        world = make("World");
        faulty = make("Faulty", world);
        thrower = add<Thrower>(faulty);
        add<Witness>(make("Beside", faulty));
        add<Witness>(make("Next", world));
    }
    // The global outlives the fixture; left set, it would make a step fail in the tests that
    // expect none to.
    ~Faults() override { g_failIn.clear(); }

    eng::GameObject* world;
    eng::GameObject* faulty;
    Thrower* thrower;
};

class FaultInStep : public Faults, public ::testing::WithParamInterface<std::string> {};

TEST_P(FaultInStep, IsLoggedWithTypePathAndStepAndEverythingElseRuns) {
    g_failIn = GetParam();
    load({world});
    frames(1);
    // The frame has covered the first six steps; destroying Faulty brings on deactivation and
    // destruction.
    engine.destroy(faulty);
    engine.flushEndOfFrame();  // as a step between frames does

    EXPECT_TRUE(puppy_test::logHas(engine, "Thrower on World/Faulty: " + GetParam() + ": missing scene object"))
        << puppy_test::logText(engine);
    // One line in the whole log: the fault is reported once and sets off no others.
    EXPECT_EQ(engine.log().lines().size(), 1u) << puppy_test::logText(engine);

    Lines others;
    for (const auto& s : kSteps)
        if (s != GetParam()) others.push_back("Faulty." + s);
    EXPECT_EQ(traceOf("Faulty."), others);
    Lines all;
    for (const auto& s : kSteps) all.push_back("Beside." + s);
    EXPECT_EQ(traceOf("Beside."), all);
    EXPECT_EQ(traceOf("Next.").size(), 6u);  // all but the ending steps
}

// GoogleTest allows no spaces in test names, so "late tick" becomes "latetick".
INSTANTIATE_TEST_SUITE_P(Engine, FaultInStep, ::testing::ValuesIn(kSteps), [](const auto& p) {
    std::string name;
    for (char c : p.param)
        if (c != ' ') name += c;
    return name;
});

TEST_F(Faults, AFailingRoutineStepEndsThatRoutineOnly) {
    load({world});
    int other = 0;
    // The pointer comes in as a parameter because parameters are copied into the coroutine's
    // frame. A capture would live in the lambda object, which is gone after this statement, before
    // the routine resumes.
    thrower->startRoutine([](Thrower* t) -> eng::Routine {
        co_await eng::nextFrame();
        t->Boom();
        note(*t, "after the fault");
    }(thrower));
    thrower->startRoutine([](int* n) -> eng::Routine {
        for (;;) {
            co_await eng::nextFrame();
            ++*n;
        }
    }(&other));
    frames(3);
    EXPECT_TRUE(puppy_test::logHas(engine, "Thrower on World/Faulty: routine: missing scene object"))
        << puppy_test::logText(engine);
    // The note stands after the throwing call, so an empty result shows that the routine was not
    // resumed past its fault.
    EXPECT_EQ(traceOf("Faulty.after"), Lines{});
    EXPECT_EQ(other, 3);
    // The counting routine never ends by itself, so it is the one still alive.
    EXPECT_EQ(engine.scheduler().liveRoutines(), 1u);
}

TEST_F(Faults, AFailingDelayedCallIsLoggedAndTheNextCallsRun) {
    load({world});
    thrower->invoke("Boom", 0);
    // With frames of 0.02 s both calls are due within the two frames, and the second still runs
    // after the first has failed.
    thrower->invoke("Boom", 0.02);
    frames(2);
    size_t n = 0;
    for (const auto& l : engine.log().lines())
        n += l.text == "Thrower on World/Faulty: delayed call Boom: missing scene object";
    EXPECT_EQ(n, 2u) << puppy_test::logText(engine);
}

// The condition is evaluated by the engine while the routine is suspended, so the log says
// "routine condition" and not "routine". Next reaching its late tick shows that the frame was
// finished.
TEST_F(Faults, AFailingUntilConditionIsLoggedAndTheFrameGoesOn) {
    load({world});
    thrower->startRoutine(
        [](Thrower* t) -> eng::Routine { co_await eng::waitUntil([t] { return t->nothing->activeSelf(); }); }(thrower));
    frames(1);
    EXPECT_TRUE(puppy_test::logHas(engine, "Thrower on World/Faulty: routine condition: missing scene object"))
        << puppy_test::logText(engine);
    EXPECT_EQ(traceOf("Next.").back(), "Next.late tick");
}

}  // namespace
