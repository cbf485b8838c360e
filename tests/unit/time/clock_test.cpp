/*
 * Checks the engine's clock and its random draws. The clock tests run frames of a chosen length
 * and compare the number of physics steps in each, counted by a component and confirmed by an
 * engine system that records step lengths. Time left over from one frame feeds the next, so the
 * expected counts depend on the order of frames within a test. The remaining tests cover the
 * limits on time scale and volume, and the ranges and repeatability of random numbers.
 */
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "tests/unit/support/Fixture.h"

namespace {

// Counts physics ticks from inside the scene; tests compare the count before and after a frame.
class StepCounter : public eng::Component {
    ENG_COMPONENT(StepCounter)
    void onPhysicsTick() { ++steps; }
    int steps = 0;
};
ENG_DESCRIBE(StepCounter, t) {}

// Sees the same steps from the engine's side and keeps their lengths, so a test can tell both that
// a step ran and how long it was.
class StepSystem : public eng::EngineSystem {
public:
    void physicsStep(float dt) override { lengths.push_back(dt); }
    std::vector<float> lengths;
};

class Clock : public puppy_test::EngineTest {
protected:
    Clock() {
        eng::GameObject* o = make("Body");
        counter = add<StepCounter>(o);
        load({o});
        engine.addSystem(&system);
    }
    // The system is a member of this class and is destroyed before the engine in the base class,
    // so it has to be unregistered here or the engine would hold a dangling pointer.
    ~Clock() override { engine.removeSystem(&system); }

    // Physics steps run in each of `n` frames of `dt`.
    std::vector<int> stepsPerFrame(int n, float dt) {
        // Returns differences rather than totals, so calls in the same test can follow one another
        // without resetting the counter.
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            int before = counter->steps;
            engine.runFrame(dt);
            out.push_back(counter->steps - before);
        }
        return out;
    }

    StepCounter* counter;
    StepSystem system;
};

// The length of steps also sets how many frames the test runs.
struct StepCase {
    float frame, timeScale, fixedStep;
    std::vector<int> steps;
};
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << "frame " << c.frame << " s, time scale " << c.timeScale << ", step " << c.fixedStep;
}

class PhysicsSteps : public Clock, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsSteps, OnePerWholeStepOfScaledTimeCarryingTheRest) {
    const StepCase& c = GetParam();
    engine.time().fixedDeltaTime = c.fixedStep;
    engine.setTimeScale(c.timeScale);
    EXPECT_EQ(stepsPerFrame(int(c.steps.size()), c.frame), c.steps);
    // Component and system must agree on the number of steps, and each step has the fixed length
    // whatever the frame length or time scale.
    ASSERT_EQ(system.lengths.size(), size_t(counter->steps));
    for (float l : system.lengths) EXPECT_FLOAT_EQ(l, c.fixedStep);
}

// With 0.03 s frames and 0.02 s steps, the first frame runs one step and keeps 0.01 s, and the
// second has 0.04 s and runs two. With 0.02 s frames and 0.05 s steps, the sums are 0.02, 0.04,
// 0.06 (one step, 0.01 left), 0.03 and 0.05 (one step).
INSTANTIATE_TEST_SUITE_P(Engine, PhysicsSteps,
                         ::testing::Values(StepCase{0.02f, 1, 0.02f, {1, 1, 1, 1}},     //
                                           StepCase{0.01f, 1, 0.02f, {0, 1, 0, 1}},     //
                                           StepCase{0.03f, 1, 0.02f, {1, 2, 1, 2}},     //
                                           StepCase{0.05f, 1, 0.02f, {2, 3, 2, 3}},     //
                                           StepCase{0.1f, 1, 0.02f, {5, 5, 5}},         //
                                           StepCase{0.02f, 0.5f, 0.02f, {0, 1, 0, 1}},  //
                                           StepCase{0.02f, 0, 0.02f, {0, 0, 0, 0}},     //
                                           StepCase{0.02f, 1, 0.05f, {0, 0, 1, 0, 1}},  //
                                           StepCase{1.0f / 60, 1, 1.0f / 60, {1, 1, 1, 1}}));

TEST_F(Clock, StepsLeftOverCarryAcrossAStop) {
    EXPECT_EQ(stepsPerFrame(1, 0.03f), std::vector<int>{1});  // 0.01 s carried
    engine.setTimeScale(0);
    EXPECT_EQ(stepsPerFrame(5, 0.03f), (std::vector<int>{0, 0, 0, 0, 0}));
    engine.setTimeScale(1);
    // The 0.01 s kept through the stop and the new 0.03 s make 0.04 s, which is two steps; without
    // the carry there would be one.
    EXPECT_EQ(stepsPerFrame(1, 0.03f), std::vector<int>{2});
}

TEST_F(Clock, FrameTimeIsUnscaledTimeTimesTheTimeScale) {
    engine.setTimeScale(0.5f);
    frames(4, 0.02f);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.01f);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 0.02f);
    // Four frames of 0.02 s at half scale add up to 0.04 s of scaled time and 0.08 s of unscaled
    // time.
    EXPECT_NEAR(engine.time().time, 0.04, 1e-6);
    EXPECT_NEAR(engine.time().unscaledTime, 0.08, 1e-6);
    EXPECT_EQ(engine.time().frame, 4u);
}

// A scale so large that the frame's scaled time is more steps than a frame can run (and, at
// the top, more than the accumulator can count down: subtracting one step changes nothing).
class HugeScale : public Clock, public ::testing::WithParamInterface<float> {};

TEST_P(HugeScale, RunsAtMostTheCapOfStepsAndDropsTheTimeBehind) {
    const int cap = engine.time().maxPhysicsStepsPerFrame;
    engine.setTimeScale(GetParam());
    EXPECT_EQ(stepsPerFrame(2, 0.02f), (std::vector<int>{cap, cap}));
    engine.setTimeScale(1);
    // A frame of 0.02 s holds exactly one step. Had the excess been kept, these frames would run
    // up to the cap again.
    EXPECT_EQ(stepsPerFrame(2, 0.02f), (std::vector<int>{1, 1})) << "time behind was carried over";
}

// The first value is 2 to the power 31, one more than a 32-bit int can hold; the last is close to
// the largest finite float.
INSTANTIATE_TEST_SUITE_P(Engine, HugeScale, ::testing::Values(2147483648.0f, 1e20f, 3.4e38f));

TEST_F(Clock, ATimeScaleThatIsNotAFiniteNumberIsRefusedAndLogged) {
    for (double bad : {1e308, -1e308, double(NAN)}) {
        // A known good scale is set and the log cleared before each bad value, so the kept 0.5 and
        // the message can only come from the refused call.
        engine.setTimeScale(0.5f);
        engine.log().clear();
        engine.setTimeScale(float(bad));
        EXPECT_FLOAT_EQ(engine.timeScale(), 0.5f) << bad;
        EXPECT_TRUE(puppy_test::logHas(engine, "time scale")) << bad;
    }
    // The kept scale still drives the clock: 0.04 s at 0.5 is 0.02 s, one step a frame.
    EXPECT_EQ(stepsPerFrame(2, 0.04f), (std::vector<int>{1, 1}));
}

// One input goes to both setters, which differ only at the top: 2.5 stays 2.5 as a time scale but
// becomes 1 as a volume.
struct ClampCase {
    float set, timeScale, masterVolume;
};
class Clamping : public puppy_test::EngineTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(Clamping, TimeScaleHasNoNegativesAndVolumeStaysInZeroToOne) {
    EXPECT_EQ(engine.timeScale(), 1);
    EXPECT_EQ(engine.masterVolume(), 1);
    engine.setTimeScale(GetParam().set);
    engine.setMasterVolume(GetParam().set);
    EXPECT_FLOAT_EQ(engine.timeScale(), GetParam().timeScale);
    EXPECT_FLOAT_EQ(engine.masterVolume(), GetParam().masterVolume);
}

INSTANTIATE_TEST_SUITE_P(Engine, Clamping,
                         ::testing::Values(ClampCase{-1, 0, 0}, ClampCase{0, 0, 0}, ClampCase{0.001f, 0.001f, 0.001f},
                                           ClampCase{0.5f, 0.5f, 0.5f}, ClampCase{1, 1, 1}, ClampCase{2.5f, 2.5f, 1}));

TEST(RandomDraws, IntegersComeFromTheHalfOpenRange) {
    eng::Random r(7);
    struct Range {
        int min, max;
    };
    for (Range range : {Range{3, 7}, Range{-2, 1}, Range{0, 2}}) {
        // The widest range here has four values, so 2000 draws leave practically no chance of
        // missing one; the set's size then proves that all appear.
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = r.range(range.min, range.max);
            ASSERT_GE(v, range.min);
            ASSERT_LT(v, range.max);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), size_t(range.max - range.min))
            << "every value of [" << range.min << ", " << range.max << ")";
    }
    // An empty range gives back its lower bound.
    EXPECT_EQ(r.range(5, 5), 5);
}

TEST(RandomDraws, RealsComeFromTheClosedRange) {
    eng::Random r(7);
    struct Range {
        float min, max;
    };
    // The last is a few representable values wide, where rounding can overshoot the top.
    for (Range range : {Range{0, 1}, Range{1.5f, 2.5f}, Range{-3, -2}, Range{0, 1e-6f}, Range{1000, 1000.0001f}}) {
        // Each starts at the opposite end, so the first draw replaces them and they close in on
        // the true extremes.
        float lo = range.max, hi = range.min;
        for (int i = 0; i < 20000; ++i) {
            float v = r.range(range.min, range.max);
            ASSERT_GE(v, range.min);
            ASSERT_LE(v, range.max) << std::setprecision(10) << range.min << ".." << range.max;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Spread over the range, not stuck at one end.
        EXPECT_LE(lo, range.min + (range.max - range.min) * 0.01f);
        // In the narrowest range the 1% margin is smaller than the gap between neighbouring
        // floats, so there both ends themselves must be drawn.
        EXPECT_GE(hi, range.max - (range.max - range.min) * 0.01f);
    }
    EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
}

TEST(RandomDraws, ASeedFixesTheSequence) {
    auto draws = [](eng::Random& r) {
        std::vector<float> out;
        // Integer and real draws alternate, so the comparison covers both overloads working from
        // one sequence.
        for (int i = 0; i < 8; ++i) out.push_back(i % 2 ? float(r.range(0, 1000)) : r.range(0.0f, 1.0f));
        return out;
    };
    eng::Random a(42), b(42), c(43);
    auto first = draws(a);
    EXPECT_EQ(first, draws(b));
    EXPECT_NE(first, draws(c));
    a.seed(42);
    EXPECT_EQ(draws(a), first);

    // Each engine needs its own generator: with a shared one, the second set of draws would
    // continue the first instead of matching it.
    eng::Engine e1, e2;
    e1.random().seed(9);
    e2.random().seed(9);
    EXPECT_EQ(draws(e1.random()), draws(e2.random()));
}

}  // namespace
