/*
 * Tests event lists, which hold calls configured in JSON beside handlers added at run time, and
 * the lookup that turns a name such as "Lamp.On" into something that can be invoked. The fixture
 * builds and loads four objects; a test then parses JSON into a list, fires it, and reads the
 * shared trace, the objects' active flags and the engine log. Malformed entries are caught while
 * parsing, by the path carried in the thrown error. The lookup tests call the resolver directly
 * and compare which part of a call it reports as missing.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/CallTarget.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::json;
using puppy_test::note;
using puppy_test::trace;
using Lines = std::vector<std::string>;

class Lamp : public eng::Component {
    ENG_COMPONENT(Lamp)
    void On() { note(*this, "on"); }
    void Say(std::string s) { note(*this, s); }
    // Reads through a reference that is never set, so the call throws in the middle of a firing
    // list.
    void Boom() { (void)missing->name(); }
    eng::Ref<eng::GameObject> missing;
};
// JSON can name an operation only once it is registered: "Lamp.Off" has no entry here, and parsing
// refuses it at "/1/call".
ENG_DESCRIBE(Lamp, t) {
    t.op("On", &Lamp::On);
    t.op("Say", &Lamp::Say);
    t.op("Boom", &Lamp::Boom);
}

class EventLists : public puppy_test::EngineTest {
protected:
    // Each object stands for one outcome: Panel carries a Lamp, Bare has none, Gone has one but is
    // destroyed by a test, and Other is there to be shown and hidden.
    EventLists() {
        panel = make("Panel");
        add<Lamp>(panel);
        other = make("Other");
        gone = make("Gone");
        add<Lamp>(gone);
        bare = make("Bare");
        load({panel, other, gone, bare});
    }
    // A refused entry leaves this helper as an eng::ValueError, so the caller gets no list at all;
    // BadEntries depends on that.
    eng::EventList parse(const json& j) {
        eng::EventList list;
        eng::ValueTraits<eng::EventList>::fromJson(list, j, eng::sceneResolver());
        return list;
    }
    // Adds each comparison as 0 or 1, so log lines of other levels leave the count alone.
    size_t errors() {
        size_t n = 0;
        for (const auto& l : engine.log().lines()) n += l.level == eng::LogLevel::Error;
        return n;
    }

    eng::GameObject *panel, *other, *gone, *bare;
};

// Three of the six calls fail, each in its own way: Gone is destroyed, Bare has no Lamp, and Boom
// throws. That makes 3 errors, while "one", the hiding of Other and "two" still go through. The
// handler runs last although it was added before firing.
TEST_F(EventLists, RunConfiguredCallsInOrderThenRunTimeHandlersAndGoOnPastFailures) {
    eng::EventList list = parse(json::parse(R"([
        {"target": "Panel", "call": "Lamp.Say", "arg": "one"},
        {"target": "Gone", "call": "Lamp.On"},
        {"target": "Bare", "call": "Lamp.On"},
        {"target": "Panel", "call": "Lamp.Boom"},
        {"target": "Other", "call": "GameObject.SetActive", "arg": false},
        {"target": "Panel", "call": "Lamp.Say", "arg": "two"}
    ])"));
    // Destroyed after parsing, so the entry found its target first and loses it only on firing. No
    // frame runs in between: an object marked for destruction already counts as missing.
    engine.destroy(gone);
    list.addHandler([] { trace().push_back("handler"); });
    list.fire();

    EXPECT_EQ(trace(), (Lines{"Panel.one", "Panel.two", "handler"}));
    EXPECT_FALSE(other->activeSelf());
    EXPECT_EQ(errors(), 3u) << puppy_test::logText(engine);
    EXPECT_TRUE(puppy_test::logHas(engine, "Lamp.On: missing target object"));
    EXPECT_TRUE(puppy_test::logHas(engine, "missing Lamp on Bare"));
    EXPECT_TRUE(puppy_test::logHas(engine, "Lamp on Panel: event list: Lamp.Boom: missing scene object"))
        << puppy_test::logText(engine);
}

TEST_F(EventLists, ClearingHandlersKeepsTheConfiguredCalls) {
    eng::EventList list = parse(json::parse(R"([{"target": "Panel", "call": "Lamp.On"}])"));
    list.addHandler([] { trace().push_back("handler"); });
    list.clearHandlers();
    // The count covers run-time handlers alone; the configured call is still in the list and fires
    // below.
    EXPECT_EQ(list.handlerCount(), 0u);
    list.fire();
    EXPECT_EQ(trace(), Lines{"Panel.on"});
}

// Other is hidden and then shown by the same list, so it ends up active only if the entries run in
// their written order.
TEST_F(EventLists, SetActiveShowsAndHides) {
    eng::EventList list = parse(json::parse(R"([
        {"target": "Other", "call": "GameObject.SetActive", "arg": false},
        {"target": "Panel", "call": "GameObject.SetActive", "arg": false},
        {"target": "Other", "call": "GameObject.SetActive", "arg": true}
    ])"));
    list.fire();
    EXPECT_TRUE(other->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(errors(), 0u);
}

// The list has no configured calls here, which shows that handlers are guarded one by one just as
// calls are.
TEST_F(EventLists, AFailingHandlerIsLoggedAndTheNextStillRuns) {
    eng::EventList list;
    list.addHandler([] { eng::throwMissing("Rigidbody"); });
    list.addHandler([] { trace().push_back("second"); });
    list.fire();
    EXPECT_EQ(trace(), Lines{"second"});
    EXPECT_TRUE(puppy_test::logHas(engine, "missing Rigidbody"));
}

struct BadEntry {
    json entry;
    // Path from the root of the list to the faulty part, with the entry's index first.
    const char* where;
};
// GoogleTest prints the parameter through this, so a failing case shows its JSON.
void PrintTo(const BadEntry& b, std::ostream* os) { *os << b.entry.dump(); }

class BadEntries : public EventLists, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(BadEntries, AreRefusedNamingWhere) {
    // A good entry goes first to give the bad one index 1. The path then proves that the index is
    // reported and not merely a fixed 0.
    json list = json::array({json::parse(R"({"target": "Panel", "call": "Lamp.On"})"), GetParam().entry});
    try {
        parse(list);
        FAIL() << "accepted";
    } catch (const eng::ValueError& e) {
        EXPECT_EQ(e.where, GetParam().where) << e.what();
    }
}

// The path goes as deep as the fault allows. An entry that lacks a target or is no object at all
// is named whole as "/1", an unknown type or operation gives "/1/call", and an argument of the
// wrong kind gives "/1/arg".
INSTANTIATE_TEST_SUITE_P(
    Engine, BadEntries,
    ::testing::Values(
        BadEntry{json::parse(R"({"target": "Nowhere", "call": "Lamp.On"})"), "/1/target"},
        BadEntry{json::parse(R"({"call": "Lamp.On"})"), "/1"},
        BadEntry{json::parse(R"({"target": "Panel", "call": "Lamp"})"), "/1/call"},
        BadEntry{json::parse(R"({"target": "Panel", "call": "Ghost.On"})"), "/1/call"},
        BadEntry{json::parse(R"({"target": "Panel", "call": "Lamp.Off"})"), "/1/call"},
        BadEntry{json::parse(R"({"target": "Panel", "call": "Lamp.Say", "arg": 3})"), "/1/arg"},
        BadEntry{json::parse(R"({"target": "Panel", "call": "GameObject.SetActive", "arg": "yes"})"), "/1/arg"},
        BadEntry{json::parse(R"({"target": "Panel", "call": "GameObject.Destroy", "arg": true})"), "/1/call"},
        BadEntry{json::parse(R"("Lamp.On")"), "/1"}));

// ---------------------------------------------------------------- one resolver for every caller

struct Lookup {
    const char* object;
    const char* call;
    json arg;
    eng::CallMissing missing;
};
void PrintTo(const Lookup& l, std::ostream* os) { *os << l.object << " " << l.call << " " << l.arg.dump(); }

class CallLookups : public EventLists, public ::testing::WithParamInterface<Lookup> {};

// The same name is looked up twice, once on an object and once in the type tables alone. Only the
// first can miss a component: "Lamp.On" on Bare gives Component there and Nothing from the tables.
TEST_P(CallLookups, SayExactlyWhatACallLacks) {
    const Lookup& l = GetParam();
    auto name = eng::splitCallName(l.call);
    ASSERT_TRUE(name);
    eng::GameObject* o = engine.find(l.object);
    ASSERT_NE(o, nullptr);
    eng::CallTarget t = eng::findCall(*o, *name, l.arg, eng::sceneResolver());
    EXPECT_EQ(t.missing, l.missing);
    // The tables alone know nothing of components: a missing one is no fault of theirs.
    eng::CallMissing tablesAlone = l.missing == eng::CallMissing::Component ? eng::CallMissing::Nothing : l.missing;
    EXPECT_EQ(eng::findCall(*name, l.arg, eng::sceneResolver()).missing, tablesAlone);
}

// The cases fail at successive stages: type, component, operation, argument. "Lamp.Say" with 3
// gets as far as the operation but finds no overload that takes a number.
INSTANTIATE_TEST_SUITE_P(
    Engine, CallLookups,
    ::testing::Values(Lookup{"Panel", "Lamp.On", json(), eng::CallMissing::Nothing},
                      Lookup{"Panel", "Lamp.Say", json("x"), eng::CallMissing::Nothing},
                      Lookup{"Panel", "Ghost.On", json(), eng::CallMissing::Type},
                      Lookup{"Bare", "Lamp.On", json(), eng::CallMissing::Component},
                      Lookup{"Panel", "Lamp.Off", json(), eng::CallMissing::Operation},
                      Lookup{"Panel", "Lamp.Say", json(3), eng::CallMissing::Overload},
                      Lookup{"Bare", "GameObject.SetActive", json(true), eng::CallMissing::Nothing},
                      Lookup{"Bare", "GameObject.SetActive", json("yes"), eng::CallMissing::Overload},
                      Lookup{"Bare", "GameObject.Destroy", json(), eng::CallMissing::Operation}));

TEST_F(EventLists, SetActiveIsARegisteredOperationOfTheObjectItself) {
    const eng::TypeInfo* type = eng::TypeRegistry::instance().find("GameObject");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(eng::isObjectType(*type));
    // Compares the whole description, so registering another operation on GameObject changes this
    // expectation too.
    EXPECT_EQ(eng::describeOps(*type), "SetActive(bool)");
    // An object with no component at all takes it.
    eng::CallTarget t = eng::findCall(*bare, {"GameObject", "SetActive"}, false, eng::sceneResolver());
    ASSERT_TRUE(t);
    EXPECT_EQ(t.component, nullptr);
    // The argument that chose the overload is passed again to run it.
    t.invoke(false, eng::sceneResolver());
    EXPECT_FALSE(bare->activeSelf());
}

// What follows the first dot stays whole, so an operation name may contain dots itself:
// "clip.Play". A name without a dot, or with nothing on one side of it, yields no result.
TEST(CallNames, SplitAtTheFirstDotAndRefuseAnEmptySide) {
    auto n = eng::splitCallName("ClipPlayer.clip.Play");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->type, "ClipPlayer");
    EXPECT_EQ(n->operation, "clip.Play");
    for (const char* bad : {"Lamp", ".On", "Lamp.", ""}) EXPECT_FALSE(eng::splitCallName(bad)) << bad;
}

}  // namespace
