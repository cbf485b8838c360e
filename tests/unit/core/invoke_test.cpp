/*
 * Tests delayed calls, which a component makes by operation name and the engine runs once the
 * delay has passed in scaled time. CallBox records each call with the frame it ran in, so one list
 * shows what ran, when and in which order. The fixture empties that list and loads Root with its
 * child Box before the first frame. Two tables of cases vary what happens to a pending call and
 * how fast time runs.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::GameObject;

// Calls that ran: "Name@frame". Kept outside the component, which may be gone.
std::vector<std::string> g_calls;

class CallBox : public eng::Component {
    ENG_COMPONENT(CallBox)
    void Ping() { record("Ping"); }
    void Pong() { record("Pong"); }
    void Take(int) { record("Take"); }
    // The frame is read when the operation runs, not when it was asked for: a call made before the
    // first frame and due in the fifth reads "Ping@5".
    void record(const std::string& what) { g_calls.push_back(what + "@" + std::to_string(engine().time().frame)); }
};
ENG_DESCRIBE(CallBox, t) {
    t.op("Ping", &CallBox::Ping);
    t.op("Pong", &CallBox::Pong);
    t.op("Take", &CallBox::Take);
}

class DelayedCalls : public puppy_test::EngineTest {
protected:
    DelayedCalls() {
        // The list is global and still holds the previous test's calls.
        g_calls.clear();
        root = make("Root");
        object = make("Box", root);
        box = add<CallBox>(object);
        load({root});
    }

    GameObject* root;
    GameObject* object;
    CallBox* box;
};

// Hands the fixture's protected members to the case lambdas, which are written outside the fixture
// and could not reach them.
struct Scene {
    eng::Engine& engine;
    GameObject* root;
    GameObject* object;
    CallBox* box;
};

struct PendingCase {
    const char* name;
    std::function<void(const Scene&)> act;
    std::vector<std::string> calls;
};
void PrintTo(const PendingCase& c, std::ostream* os) { *os << c.name; }

class Pending : public DelayedCalls, public ::testing::WithParamInterface<PendingCase> {};

// 0.1 s of scaled time is five frames of 0.02 s.
TEST_P(Pending, SurviveHidingAndDisablingButNotDestructionOrCancelling) {
    box->invoke("Ping", 0.1);
    // Acts while the call is pending, before any frame has run.
    GetParam().act(Scene{engine, root, object, box});
    // Twice the five frames needed, so a late or repeated run would show up in the list as well.
    frames(10);
    EXPECT_EQ(g_calls, GetParam().calls);
}

const std::vector<std::string> kRan{"Ping@5"};
INSTANTIATE_TEST_SUITE_P(
    Engine, Pending,
    ::testing::Values(PendingCase{"LeftAlone", [](const Scene&) {}, kRan},
                      PendingCase{"HideObject", [](const Scene& s) { s.object->setActive(false); }, kRan},
                      PendingCase{"HideParent", [](const Scene& s) { s.root->setActive(false); }, kRan},
                      PendingCase{"Disable", [](const Scene& s) { s.box->setEnabled(false); }, kRan},
                      PendingCase{"CancelAnotherName", [](const Scene& s) { s.box->cancelInvoke("Pong"); }, kRan},
                      PendingCase{"CancelByName", [](const Scene& s) { s.box->cancelInvoke("Ping"); }, {}},
                      PendingCase{"CancelAll", [](const Scene& s) { s.box->cancelAllInvokes(); }, {}},
                      PendingCase{"DestroyComponent", [](const Scene& s) { s.engine.destroy(s.box); }, {}},
                      PendingCase{"DestroyObject", [](const Scene& s) { s.engine.destroy(s.object); }, {}},
                      PendingCase{"DestroyParent", [](const Scene& s) { s.engine.destroy(s.root); }, {}}),
    [](const auto& p) { return std::string(p.param.name); });

// Both refused calls have no delay and would come before Ping if they were accepted. They neither
// throw nor hold up the valid call.
TEST_F(DelayedCalls, ANameNoOperationWithoutArgumentCarriesDoesNothing) {
    box->invoke("Nope", 0);
    box->invoke("Take", 0);  // takes an argument, which a delayed call has not got
    box->invoke("Ping", 0.02);
    frames(3);
    EXPECT_EQ(g_calls, std::vector<std::string>{"Ping@1"});
    EXPECT_FALSE(box->isInvoking("Nope"));
}

// The call due first is made last, so due time decides before order of making. The two calls of
// 0.04 s share frame 2, and there Pong goes first because it was made first.
TEST_F(DelayedCalls, RunInDueOrderThenInTheOrderMade) {
    box->invoke("Pong", 0.04);
    box->invoke("Ping", 0.04);
    box->invoke("Ping", 0.02);
    frames(3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Ping@1", "Pong@2", "Ping@2"}));
}

TEST_F(DelayedCalls, CancellingByNameLeavesTheOtherNames) {
    box->invoke("Ping", 0.02);
    box->invoke("Pong", 0.02);
    box->invoke("Ping", 0.04);
    EXPECT_TRUE(box->isInvoking("Ping"));
    // One cancel removes both pending Pings, the one due in frame 1 and the one due in frame 2.
    box->cancelInvoke("Ping");
    EXPECT_FALSE(box->isInvoking("Ping"));
    EXPECT_TRUE(box->isInvoking("Pong"));
    frames(3);
    EXPECT_EQ(g_calls, std::vector<std::string>{"Pong@1"});
    // A call that has run is no longer pending.
    EXPECT_FALSE(box->isInvoking("Pong"));
}

TEST_F(DelayedCalls, ZeroDelayRunsInTheNextFrame) {
    // Moves the counter to frame 1, so "Ping@2" shows that a call without delay waits for the next
    // frame and does not run inside invoke.
    frames(1);
    box->invoke("Ping", 0);
    frames(1);
    EXPECT_EQ(g_calls, std::vector<std::string>{"Ping@2"});
}

struct ScaleCase {
    float timeScale;
    int frame;  // the frame the 0.1 s call runs in; 0: not within 60 frames
};
class ScaledDelay : public DelayedCalls, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaledDelay, CountsScaledTime) {
    engine.setTimeScale(GetParam().timeScale);
    box->invoke("Ping", 0.1);
    frames(60);
    if (GetParam().frame == 0)
        EXPECT_EQ(g_calls, std::vector<std::string>{});
    else
        EXPECT_EQ(g_calls, std::vector<std::string>{"Ping@" + std::to_string(GetParam().frame)});
}

// A frame adds 0.02 s times the scale. At 0.5 that is 0.01 s, so 0.1 s takes 10 frames. At 2 it is
// 0.04 s: two frames give 0.08 s, too little, and the third gives 0.12 s. At 0 the clock stands
// still and the call never comes due.
INSTANTIATE_TEST_SUITE_P(Engine, ScaledDelay,
                         ::testing::Values(ScaleCase{1, 5}, ScaleCase{0.5f, 10}, ScaleCase{2, 3}, ScaleCase{0, 0}));

}  // namespace
