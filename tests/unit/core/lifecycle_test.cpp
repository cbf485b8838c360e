/*
 * Tests when component steps run, and in which order, from creation through the ticks to
 * destruction. Probes write "Object.step" lines to the shared trace; a test builds objects, loads
 * them, runs frames and compares the trace, clearing it between stages. To change something in the
 * middle of a frame, a test puts an action in g_act before running it, and LifeActor carries it
 * out in its tick. The actor's own marks then tell what happened inside the action, later in the
 * frame or at its very end.
 */
#include <functional>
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
using puppy_test::traceOf;
using Lines = std::vector<std::string>;

class LifeProbe : public eng::Component {
    ENG_COMPONENT(LifeProbe)
    void onCreate() { note(*this, "create"); }
    void onActivate() { note(*this, "activate"); }
    void onStart() { note(*this, "start"); }
    void onPhysicsTick() { note(*this, "physics"); }
    void onTick() { note(*this, "tick"); }
    void onLateTick() { note(*this, "late"); }
    void onDeactivate() { note(*this, "deactivate"); }
    void onDestroy() { note(*this, "destroy"); }
};
ENG_DESCRIBE(LifeProbe, t) {}

// Takes its steps from the probe it derives from.
class LifeDerived : public LifeProbe {
    ENG_COMPONENT(LifeDerived)
};
ENG_DESCRIBE(LifeDerived, t) { t.inherit<LifeProbe>(); }

// Defines creation alone, so the test of step lists can check that its other steps stay unset.
class LifeQuiet : public eng::Component {
    ENG_COMPONENT(LifeQuiet)
    void onCreate() { note(*this, "create"); }
};
ENG_DESCRIBE(LifeQuiet, t) {}

class LifeSelfHider : public eng::Component {
    ENG_COMPONENT(LifeSelfHider)
    void onCreate() {
        // Noted before hiding, because setActive works at once: the "deactivate" of an earlier
        // component has to appear after "hide".
        note(*this, "hide");
        gameObject().setActive(false);
    }
};
ENG_DESCRIBE(LifeSelfHider, t) {}

// Runs the test's action inside its next per-frame tick, then marks it done.
std::function<void()> g_act;
class LifeActor : public eng::Component {
    ENG_COMPONENT(LifeActor)
    void onTick() {
        // Taken out of the global before it runs, so an action runs in one frame only. With none
        // set, the tick leaves no line.
        if (auto act = std::exchange(g_act, {})) {
            act();
            // Comes after the action, so whatever the action causes at once stands before "acted"
            // in the trace.
            note(*this, "acted");
        }
    }
    void onLateTick() { note(*this, "late"); }
};
ENG_DESCRIBE(LifeActor, t) {}

class Lifecycle : public puppy_test::EngineTest {
protected:
    // Actions capture a test's local variables by reference, so none may be left behind for the
    // next test.
    ~Lifecycle() override { g_act = {}; }
};

TEST_F(Lifecycle, SceneLoadCreatesThenActivatesEachObjectDepthFirstBeforeTheNext) {
    GameObject* a = make("A");
    GameObject* a1 = make("A1", a);
    GameObject* a1x = make("A1x", a1);
    GameObject* a2 = make("A2", a);
    GameObject* b = make("B");
    // A is listed twice to give it two probes. The first is created and activated before the
    // second is created, so the pairs in the trace belong to components and not to whole objects.
    for (GameObject* o : {a, a, a1, a1x, a2, b}) add<LifeProbe>(o);
    load({a, b});
    EXPECT_EQ(trace(), (Lines{"A.create", "A.activate", "A.create", "A.activate", "A1.create", "A1.activate",
                              "A1x.create", "A1x.activate", "A2.create", "A2.activate", "B.create", "B.activate"}));
}

// The hider comes first, so the probe after it and the child's probe get no step at all while the
// object is hidden. The next root is not affected.
TEST_F(Lifecycle, ObjectHidingItselfInCreationGetsNoActivationUntilShown) {
    GameObject* a = make("A");
    add<LifeSelfHider>(a);
    add<LifeProbe>(a);
    add<LifeProbe>(make("A1", a));
    GameObject* b = make("B");
    add<LifeProbe>(b);
    load({a, b});
    EXPECT_EQ(trace(), (Lines{"A.hide", "B.create", "B.activate"}));
    EXPECT_FALSE(a->activeInHierarchy());

    trace().clear();
    // Showing the object creates what was skipped, but the hider is not created again: there is no
    // second "A.hide", and A stays visible.
    a->setActive(true);
    EXPECT_EQ(trace(), (Lines{"A.create", "A.activate", "A1.create", "A1.activate"}));
}

// With the probe ahead of the hider, the probe is already active when its object hides, so it is
// deactivated on the spot.
TEST_F(Lifecycle, ObjectHiddenByALaterComponentsCreationDeactivatesTheEarlierOnes) {
    GameObject* a = make("A");
    add<LifeProbe>(a);
    add<LifeSelfHider>(a);
    GameObject* b = make("B");
    add<LifeProbe>(b);
    load({a, b});
    EXPECT_EQ(trace(), (Lines{"A.create", "A.activate", "A.hide", "A.deactivate", "B.create", "B.activate"}));
}

// Both ending steps of the old scene run inside load, without a frame, and all of them come before
// the new object's creation.
TEST_F(Lifecycle, ReplacingTheSceneEndsTheOldObjectsBeforeTheNewOnesBegin) {
    GameObject* old = make("Old");
    add<LifeProbe>(old);
    load({old});
    frames(1);
    trace().clear();
    GameObject* fresh = make("New");
    add<LifeProbe>(fresh);
    load({fresh});
    EXPECT_EQ(trace(), (Lines{"Old.deactivate", "Old.destroy", "New.create", "New.activate"}));
    EXPECT_EQ(engine.find("Old"), nullptr);
    EXPECT_EQ(engine.find("New"), fresh);
}

TEST_F(Lifecycle, BeforeFirstFrameRunsOnceBeforeTheFirstTickOfEnabledComponents) {
    GameObject* a = make("A");
    add<LifeProbe>(a);
    GameObject* b = make("B");
    auto* late = add<LifeProbe>(b);
    // Disabled before loading, so B gets neither activation nor a start until it is enabled.
    late->setEnabled(false);
    load({a, b});
    trace().clear();

    frames(1);
    EXPECT_EQ(trace(), (Lines{"A.start", "A.physics", "A.tick", "A.late"}));
    trace().clear();
    frames(1);
    EXPECT_EQ(trace(), (Lines{"A.physics", "A.tick", "A.late"}));

    trace().clear();
    // Enabling activates at once, but the start waits for the next frame. There it comes before
    // A's physics step, since starts run as a pass of their own ahead of the other steps.
    late->setEnabled(true);
    frames(1);
    EXPECT_EQ(trace(),
              (Lines{"B.activate", "B.start", "A.physics", "B.physics", "A.tick", "B.tick", "A.late", "B.late"}));

    trace().clear();
    // Switching off and on repeats deactivation and activation but not the start, which a
    // component gets once.
    late->setEnabled(false);
    late->setEnabled(true);
    frames(1);
    EXPECT_EQ(traceOf("B."), (Lines{"B.deactivate", "B.activate", "B.physics", "B.tick", "B.late"}));
}

TEST_F(Lifecycle, ComponentsAndObjectsMadeAtRunTimeStartAtOnceAndTickFromTheNextFrame) {
    GameObject* actor = make("Actor");
    add<LifeActor>(actor);
    GameObject* c = make("C");
    load({actor, c});
    frames(1);
    trace().clear();

    g_act = [&] {
        // Creation and activation run inside addComponent, ahead of "Actor.acted". The new probes
        // get no late tick in this frame, although that pass is still to come.
        c->addComponent<LifeProbe>();
        engine.createObject("Made", c)->addComponent<LifeProbe>();
        GameObject* hidden = engine.createDetached("Hidden");
        hidden->addComponent<LifeProbe>();
        // Hidden while still detached, so attaching it brings no steps, and its name never shows
        // up in the trace.
        hidden->setActive(false);
        engine.attach(*hidden);
    };
    frames(1);
    EXPECT_EQ(trace(), (Lines{"C.create", "C.activate", "Made.create", "Made.activate", "Actor.acted", "Actor.late"}));

    trace().clear();
    frames(1);
    // Actor has no tick line here because its action was used up in the frame before.
    EXPECT_EQ(trace(), (Lines{"C.start", "Made.start", "C.physics", "Made.physics", "C.tick", "Made.tick", "Actor.late",
                              "C.late", "Made.late"}));
}

struct EndCase {
    const char* name;
    std::function<void(GameObject& parent, GameObject& object, eng::Component& probe, eng::Engine& e)> act;
    Lines expected;  // the probe's deactivation and destruction among the actor's marks
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class Ending : public Lifecycle, public ::testing::WithParamInterface<EndCase> {};

// Runs each case's action during the actor's tick and keeps only the lines that place the probe's
// ending steps relative to the actor's marks.
TEST_P(Ending, DeactivatesAtOnceOnHidingAndDestroysAtTheEndOfTheFrame) {
    GameObject* actor = make("Actor");
    add<LifeActor>(actor);
    GameObject* parent = make("Parent");
    GameObject* object = make("P", parent);
    eng::Component* probe = add<LifeProbe>(object);
    load({actor, parent});
    frames(1);
    trace().clear();

    g_act = [&] { GetParam().act(*parent, *object, *probe, engine); };
    frames(1);
    Lines marks;
    for (const auto& l : trace())
        if (l == "P.deactivate" || l == "P.destroy" || l == "Actor.acted" || l == "Actor.late") marks.push_back(l);
    EXPECT_EQ(marks, GetParam().expected);

    trace().clear();
    frames(2);
    // Two more frames bring nothing from the probe: an ending step is not repeated, and a hidden
    // or destroyed probe does not tick.
    EXPECT_EQ(traceOf("P."), Lines{});
}

// Deactivation before "acted" means that hiding or disabling takes effect inside the call.
const Lines kHidden{"P.deactivate", "Actor.acted", "Actor.late"};
// Destroying only marks its target: both ending steps wait until the late ticks are over.
const Lines kDestroyed{"Actor.acted", "Actor.late", "P.deactivate", "P.destroy"};
// A probe already switched off has had its deactivation, so only destruction is left for the end
// of the frame.
const Lines kDestroyedWhileOff{"P.deactivate", "Actor.acted", "Actor.late", "P.destroy"};

INSTANTIATE_TEST_SUITE_P(
    Engine, Ending,
    ::testing::Values(EndCase{"HideObject", [](auto&, auto& o, auto&, auto&) { o.setActive(false); }, kHidden},
                      EndCase{"HideParent", [](auto& p, auto&, auto&, auto&) { p.setActive(false); }, kHidden},
                      EndCase{"DisableComponent", [](auto&, auto&, auto& c, auto&) { c.setEnabled(false); }, kHidden},
                      EndCase{"DestroyComponent", [](auto&, auto&, auto& c, auto& e) { e.destroy(&c); }, kDestroyed},
                      EndCase{"DestroyObject", [](auto&, auto& o, auto&, auto& e) { e.destroy(&o); }, kDestroyed},
                      EndCase{"DestroyParent", [](auto& p, auto&, auto&, auto& e) { e.destroy(&p); }, kDestroyed},
                      EndCase{"DestroyComponentThenObject",
                              [](auto&, auto& o, auto& c, auto& e) {
                                  e.destroy(&c);
                                  // The probe is now doomed twice, by itself and through its
                                  // object, yet each ending step may appear only once.
                                  e.destroy(&o);
                              },
                              kDestroyed},
                      EndCase{"DestroyObjectThenParent",
                              [](auto& p, auto& o, auto&, auto& e) {
                                  e.destroy(&o);
                                  e.destroy(&p);
                              },
                              kDestroyed},
                      EndCase{"DestroyDisabledComponent",
                              [](auto&, auto&, auto& c, auto& e) {
                                  c.setEnabled(false);
                                  e.destroy(&c);
                              },
                              kDestroyedWhileOff},
                      EndCase{"DestroyHiddenObject",
                              [](auto&, auto& o, auto&, auto& e) {
                                  o.setActive(false);
                                  e.destroy(&o);
                              },
                              kDestroyedWhileOff}),
    [](const auto& c) { return std::string(c.param.name); });

// The object was never active, so its probe was never created, and without a creation there is no
// destruction step.
TEST_F(Lifecycle, ObjectNeverActiveGetsNoDestructionStep) {
    GameObject* a = make("A", nullptr, false);
    add<LifeProbe>(a);
    load({a});
    engine.destroy(a);
    frames(1);
    EXPECT_EQ(trace(), Lines{});
}

TEST_F(Lifecycle, TickListsRunInSceneOrderThenCreationOrder) {
    GameObject* r1 = make("R1");
    GameObject* r1a = make("R1a", r1);
    GameObject* r2 = make("R2");
    // Components made in an order unlike the scene's.
    add<LifeProbe>(r2);
    add<LifeProbe>(r1a);
    add<LifeProbe>(r1);
    load({r1, r2});
    frames(1);
    const Lines sceneOrder{"R1", "R1a", "R2"};
    for (const char* step : {".physics", ".tick", ".late"}) {
        Lines got;
        // Cuts the step's suffix off, so "R1a.tick" becomes "R1a" and one expected order serves
        // all three passes.
        for (const auto& l : trace())
            if (l.ends_with(step)) got.push_back(l.substr(0, l.size() - std::string(step).size()));
        EXPECT_EQ(got, sceneOrder) << step;
    }

    // A component added to a running scene goes to the end of the tick order, behind R2, and not
    // next to the first probe on R1.
    r1->addComponent<LifeProbe>();
    trace().clear();
    frames(1);
    Lines ticks;
    for (const auto& l : trace())
        if (l.ends_with(".tick")) ticks.push_back(l);
    EXPECT_EQ(ticks, (Lines{"R1.tick", "R1a.tick", "R2.tick", "R1.tick"}));
}

TEST_F(Lifecycle, OnlyLiveComponentsTickAndTheyTickAgainOnceLiveAgain) {
    std::vector<GameObject*> objects;
    std::vector<eng::Component*> probes;
    for (const char* name : {"O0", "O1", "O2", "O3", "O4"}) {
        objects.push_back(make(name));
        probes.push_back(add<LifeProbe>(objects.back()));
    }
    load(objects);
    frames(1);
    // Clears the trace, runs one frame and returns the names that ticked, in order. It keeps two
    // characters, so the object names have to be exactly that long.
    auto ticked = [&] {
        trace().clear();
        frames(1);
        Lines out;
        for (const auto& l : trace())
            if (l.ends_with(".tick")) out.push_back(l.substr(0, 2));
        return out;
    };
    probes[2]->setEnabled(false);
    objects[4]->setActive(false);
    EXPECT_EQ(ticked(), (Lines{"O0", "O1", "O3"}));
    probes[0]->setEnabled(false);
    // Probes that come back take up their old place: O2 ticks between O1 and O3 again and is not
    // put at the end.
    probes[2]->setEnabled(true);
    objects[4]->setActive(true);
    EXPECT_EQ(ticked(), (Lines{"O1", "O2", "O3", "O4"}));
    engine.destroy(probes[1]);
    // Carries out the destruction now, so the removal and O0's return both change the list before
    // the next frame.
    engine.flushEndOfFrame();
    probes[0]->setEnabled(true);
    EXPECT_EQ(ticked(), (Lines{"O0", "O2", "O3", "O4"}));
}

// A step that a type does not define is a null pointer in its type info. LifeDerived defines none
// itself and still has those of LifeProbe.
TEST_F(Lifecycle, OnlyTypesThatDefineAStepAreListedForIt) {
    const eng::TypeInfo& quiet = LifeQuiet::typeInfo();
    EXPECT_NE(quiet.onCreate, nullptr);
    EXPECT_EQ(quiet.onTick, nullptr);
    EXPECT_EQ(quiet.onPhysicsTick, nullptr);
    EXPECT_EQ(quiet.onLateTick, nullptr);
    EXPECT_EQ(quiet.onStart, nullptr);
    for (const eng::TypeInfo* t : {&LifeProbe::typeInfo(), &LifeDerived::typeInfo()}) {
        EXPECT_NE(t->onTick, nullptr) << t->name;
        EXPECT_NE(t->onPhysicsTick, nullptr) << t->name;
        EXPECT_NE(t->onLateTick, nullptr) << t->name;
    }

    GameObject* a = make("A");
    add<LifeDerived>(a);
    add<LifeQuiet>(a);
    load({a});
    frames(1);
    // The second "A.create" is LifeQuiet's only line; everything else comes from the derived
    // probe.
    EXPECT_EQ(trace(), (Lines{"A.create", "A.activate", "A.create", "A.start", "A.physics", "A.tick", "A.late"}));
}

// Several of one parent's children, and a child with its parent, going in one frame.
TEST_F(Lifecycle, ObjectsDestroyedTogetherLeaveTheRestInOrder) {
    GameObject* keep = make("Keep");
    GameObject* parent = make("Parent");
    std::vector<GameObject*> kids;
    for (const char* n : {"K0", "K1", "K2", "K3", "K4"}) kids.push_back(make(n, parent));
    GameObject* doomed = make("Doomed");
    GameObject* inner = make("Inner", doomed);
    add<LifeProbe>(inner);
    load({keep, parent, doomed});
    frames(1);

    // Two children that are not neighbours go in the same frame, so taking out one must not upset
    // the removal of the other or the order of K0, K2 and K4.
    engine.destroy(kids[1]);
    engine.destroy(kids[3]);
    // Inner is destroyed both by itself and with its parent; the last check expects a single
    // destruction line.
    engine.destroy(inner);
    engine.destroy(doomed);
    frames(1);
    Lines left;
    // Roots come first and then Parent's children, so one comparison covers both lists.
    for (auto* r : engine.roots()) left.push_back(r->name());
    for (auto* k : parent->children()) left.push_back(k->name());
    EXPECT_EQ(left, (Lines{"Keep", "Parent", "K0", "K2", "K4"}));
    EXPECT_EQ(traceOf("Inner.destroy"), Lines{"Inner.destroy"});
}

}  // namespace
