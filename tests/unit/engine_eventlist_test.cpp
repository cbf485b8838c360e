/*
 * Builds event lists from JSON and fires them, checking which calls run, in what order, and what
 * is logged when one fails. The fixture loads four named objects, since entries name their
 * targets, and parses each list through the engine's value traits with the scene resolver. Calls
 * that succeed leave lines in a shared trace, and failures leave lines in the engine's log, so a
 * test reads both after firing. The parameterised suite at the end covers entries that must
 * already be refused while parsing.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "tests/unit/engine_World.h"

namespace {

using eng::json;
using engine_test::note;
using engine_test::trace;
using Lines = std::vector<std::string>;

class Lamp : public eng::Component {
    ENG_COMPONENT(Lamp)
    void On() { note(*this, "on"); }
    void Say(std::string s) { note(*this, s); }
    // The reference is left unset, so following it raises a fault from inside a running operation.
    void Boom() { (void)missing->name(); }
    eng::Ref<eng::GameObject> missing;
};
// These names are what follows the dot in an entry's "call". "Off" is left out, and one of the bad
// entries depends on that.
ENG_DESCRIBE(Lamp, t) {
    t.op("On", &Lamp::On);
    t.op("Say", &Lamp::Say);
    t.op("Boom", &Lamp::Boom);
}

class EventLists : public engine_test::World {
protected:
    // Only Panel and Gone carry a Lamp: Bare stands for a target without the component, and Other
    // is only shown and hidden.
    EventLists() {
        panel = make("Panel");
        add<Lamp>(panel);
        other = make("Other");
        gone = make("Gone");
        add<Lamp>(gone);
        bare = make("Bare");
        load({panel, other, gone, bare});
    }
    // Throws eng::ValueError for an entry that does not fit, so a test that gets a list back knows
    // every entry was accepted.
    eng::EventList parse(const json& j) {
        eng::EventList list;
        eng::ValueTraits<eng::EventList>::fromJson(list, j, eng::sceneResolver());
        return list;
    }
    // Adds 1 for each line at error level, so warnings and plain messages do not disturb the
    // count.
    size_t errors() {
        size_t n = 0;
        for (const auto& l : engine.log().lines()) n += l.level == eng::LogLevel::Error;
        return n;
    }

    eng::GameObject *panel, *other, *gone, *bare;
};

TEST_F(EventLists, RunConfiguredCallsInOrderThenRunTimeHandlersAndGoOnPastFailures) {
    eng::EventList list = parse(json::parse(R"([
        {"target": "Panel", "call": "Lamp.Say", "arg": "one"},
        {"target": "Gone", "call": "Lamp.On"},
        {"target": "Bare", "call": "Lamp.On"},
        {"target": "Panel", "call": "Lamp.Boom"},
        {"target": "Other", "call": "GameObject.SetActive", "arg": false},
        {"target": "Panel", "call": "Lamp.Say", "arg": "two"}
    ])"));
    // Destroyed after parsing, so the entry is accepted and its target is found missing only when
    // the list fires.
    engine.destroy(gone);
    list.addHandler([] { trace().push_back("handler"); });
    list.fire();

    EXPECT_EQ(trace(), (Lines{"Panel.one", "Panel.two", "handler"}));
    EXPECT_FALSE(other->activeSelf());
    // One error each for the destroyed Gone, for Bare without a Lamp and for the fault in Boom.
    // The other three entries succeed.
    EXPECT_EQ(errors(), 3u) << engine_test::logText(engine);
    EXPECT_TRUE(engine_test::logHas(engine, "Lamp.On: missing target object"));
    EXPECT_TRUE(engine_test::logHas(engine, "missing Lamp on Bare"));
    EXPECT_TRUE(engine_test::logHas(engine, "Lamp on Panel: event list: Lamp.Boom: missing scene object"))
        << engine_test::logText(engine);
}

TEST_F(EventLists, ClearingHandlersKeepsTheConfiguredCalls) {
    eng::EventList list = parse(json::parse(R"([{"target": "Panel", "call": "Lamp.On"}])"));
    list.addHandler([] { trace().push_back("handler"); });
    list.clearHandlers();
    // The count covers handlers added at run time only: it is 0 here although one configured call
    // remains.
    EXPECT_EQ(list.handlerCount(), 0u);
    list.fire();
    EXPECT_EQ(trace(), Lines{"Panel.on"});
}

TEST_F(EventLists, SetActiveShowsAndHides) {
    eng::EventList list = parse(json::parse(R"([
        {"target": "Other", "call": "GameObject.SetActive", "arg": false},
        {"target": "Panel", "call": "GameObject.SetActive", "arg": false},
        {"target": "Other", "call": "GameObject.SetActive", "arg": true}
    ])"));
    // Order decides the result for Other: it is hidden by the first entry and shown by the third,
    // so it ends active.
    list.fire();
    EXPECT_TRUE(other->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(errors(), 0u);
}

TEST_F(EventLists, AFailingHandlerIsLoggedAndTheNextStillRuns) {
    eng::EventList list;
    // Faults before the second handler's turn, so the trace shows whether each handler is guarded
    // separately.
    list.addHandler([] { eng::throwMissing("Rigidbody"); });
    list.addHandler([] { trace().push_back("second"); });
    list.fire();
    EXPECT_EQ(trace(), Lines{"second"});
    EXPECT_TRUE(engine_test::logHas(engine, "missing Rigidbody"));
}

struct BadEntry {
    json entry;
    // Path of the offending part within the list, such as "/1/arg".
    const char* where;
};
// googletest finds this by argument lookup and shows the entry's JSON when a case fails.
void PrintTo(const BadEntry& b, std::ostream* os) { *os << b.entry.dump(); }

class BadEntries : public EventLists, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(BadEntries, AreRefusedNamingWhere) {
    // A good entry comes first, so the bad one has index 1 and the path must carry the right
    // index.
    json list = json::array({json::parse(R"({"target": "Panel", "call": "Lamp.On"})"), GetParam().entry});
    try {
        parse(list);
        FAIL() << "accepted";
    } catch (const eng::ValueError& e) {
        EXPECT_EQ(e.where, GetParam().where) << e.what();
    }
}

// A target name that is not found is reported at "/1/target", but an entry with no target at all
// is reported at "/1", as there is no member to point to. A malformed call, an unknown component
// and an unknown operation all point to "/1/call".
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

}  // namespace
