// The inspector's work on the type tables: values as text and back, setting fields through the
// checked setters, calling operations with a typed argument.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Fault.h"
#include "platform/core/TypeBuilder.h"
#include "platform/inspector/InspectorValues.h"
#include "tests/unit/support/Fixture.h"

enum class InspBreed { Labrador, Beagle };
ENG_ENUM(InspBreed, "Labrador", "Beagle")

namespace {

using puppy_test::json;

// Has a field for each kind of value the tests edit, and operations that record their calls, so a
// test can tell whether an edit or argument really reached the component.
class InspProbe : public eng::Component {
    ENG_COMPONENT(InspProbe)
public:
    int count = 1;
    float speed = 0.5f;
    std::string label = "Rex";
    eng::Vec3 spot{};
    InspBreed breed = InspBreed::Labrador;
    eng::Ref<eng::GameObject> target;
    float mass = 1;
    float guarded = 0;
    // One line per call with its argument, in call order. It is not in the type table, so the
    // tests read it directly.
    std::vector<std::string> calls;

    void Bark() { calls.push_back("Bark"); }
    void Fetch(int n) { calls.push_back("Fetch " + std::to_string(n)); }
    // Takes null as a valid argument and records it as "nothing", which sets an empty choice apart
    // from a refused one.
    void Follow(eng::GameObject* o) { calls.push_back("Follow " + (o ? o->name() : std::string("nothing"))); }
    void Say(std::string s) { calls.push_back("Say " + s); }
    void Trip() { eng::throwMissing("Leash"); }
    float twice() const { return speed * 2; }
    // Faults before assigning, so a refused value leaves the old one in place. 10 itself is still
    // accepted.
    void setGuarded(float v) {
        if (v > 10) eng::throwMissing("Kennel");
        guarded = v;
    }
};

// Zero is refused as well as negative numbers.
bool positive(float v) { return v > 0; }

ENG_DESCRIBE(InspProbe, t) {
    t.field("count", &InspProbe::count);
    t.field("speed", &InspProbe::speed);
    t.field("label", &InspProbe::label);
    t.field("spot", &InspProbe::spot);
    t.field("breed", &InspProbe::breed);
    t.field("target", &InspProbe::target);
    t.field("mass", &InspProbe::mass).check(positive, "a mass above 0");
    // With no setter given, the property is read-only. Its value is worked out from speed at each
    // read.
    t.property<float>("twice", &InspProbe::twice);
    // Writing goes through setGuarded, so an edit of this property can run into a fault inside the
    // component.
    t.property<float>(
        "guarded", [](const InspProbe& p) { return p.guarded; }, &InspProbe::setGuarded);
    t.op("Bark", &InspProbe::Bark);
    t.op<int>("Fetch", &InspProbe::Fetch);
    t.op<eng::GameObject*>("Follow", &InspProbe::Follow);
    t.op<std::string>("Say", &InspProbe::Say);
    t.op("Trip", &InspProbe::Trip);
}

TEST(InspectorText, ValuesShowAsShortJson) {
    struct Case {
        json value;
        const char* text;
    };
    // The floats are widened to double first, as a component's float would be: 0.1f becomes about
    // 0.100000001, and the text must still come out as "0.1".
    const std::vector<Case> cases = {
        {double(0.1f), "0.1"},
        {json::array({double(0.1f), double(-2.3f), 1e-8}), "[0.1,-2.3,1e-08]"},
        {3, "3"},
        {true, "true"},
        {"Dog", "\"Dog\""},
        {nullptr, "null"},
        {json{{"doorState", true}, {"speed", double(1.1f)}}, "{\"doorState\":true,\"speed\":1.1}"},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::inspect::valueText(c.value), c.text) << c.value.dump();
}

TEST(InspectorText, TypedTextBecomesTheValueItsKindTakes) {
    struct Case {
        const char* kind;
        const char* text;
        json value;
    };
    // The kind decides how the same text is read: "3" stays text for a string, while "1" becomes a
    // number for an enumeration. Empty text is an empty string for a string but null for a scene
    // object. Quoted text loses its quotes, and plain words need none.
    const std::vector<Case> cases = {
        {"string", "Rex", "Rex"},
        {"string", "\"two words\"", "two words"},
        {"string", "3", "3"},
        {"string", "", ""},
        {"scene object", "UI/Win", "UI/Win"},
        {"scene object", "", nullptr},
        {"component", "null", nullptr},
        {"asset", "clip:bark", "clip:bark"},
        {"enumeration", "Beagle", "Beagle"},
        {"enumeration", "1", 1},
        {"float", "2.5", 2.5},
        {"int", "-4", -4},
        {"vector", "[1, 2, 3]", json::array({1, 2, 3})},
        {"bool", "false", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::inspect::valueFromText(c.kind, c.text), c.value) << c.kind << " " << c.text;
    // A bool gets no fallback to plain text, so whatever does not parse as JSON is an error, empty
    // text and trailing input included.
    for (const char* bad : {"yes", "", "[1, 2", "1 2"})
        EXPECT_THROW(eng::inspect::valueFromText("bool", bad), eng::ValueError) << bad;
    // An operation without an argument gets null whatever was typed.
    EXPECT_EQ(eng::inspect::argumentFromText(eng::ArgKind::None, "ignored"), nullptr);
    EXPECT_EQ(eng::inspect::argumentFromText(eng::ArgKind::Node, "Dog/Head"), "Dog/Head");
    EXPECT_THROW(eng::inspect::argumentFromText(eng::ArgKind::Int, "many"), eng::ValueError);
}

class InspectorEdits : public puppy_test::EngineTest {
protected:
    InspectorEdits() {
        dog = object("Dog");
        probe = add<InspProbe>(dog);
        // Never touched directly: it is there to be found by name as a target or argument.
        object("Ball");
    }
    // The lookup result is dereferenced unchecked, so the name must be one described for
    // InspProbe.
    const eng::FieldInfo& field(const char* name) { return *probe->type().field(name); }
    // Returns a reference into the type's own table, and throws on an unknown name so that a
    // misspelt test stops there.
    const eng::OpInfo& op(const char* name) {
        for (const eng::OpInfo& o : probe->type().ops)
            if (o.name == name) return o;
        throw std::logic_error(name);
    }
    eng::GameObject* dog = nullptr;
    InspProbe* probe = nullptr;
};

TEST_F(InspectorEdits, AFieldTakesAFittingValueThroughItsTable) {
    EXPECT_EQ(eng::inspect::fieldText(*probe, field("speed")), "0.5");
    // An empty result means the value was set. Otherwise the result is the problem as text.
    EXPECT_EQ(eng::inspect::setField(*probe, field("speed"), "2"), "");
    EXPECT_FLOAT_EQ(probe->speed, 2);
    // Speed is now 2, so twice reads 4. The text keeps ".0" for a whole float.
    EXPECT_EQ(eng::inspect::fieldText(*probe, field("twice")), "4.0") << "a property reads live";
    EXPECT_EQ(eng::inspect::setField(*probe, field("label"), "Buddy"), "");
    EXPECT_EQ(probe->label, "Buddy");
    EXPECT_EQ(eng::inspect::setField(*probe, field("spot"), "[1, 2, 3]"), "");
    EXPECT_FLOAT_EQ(probe->spot.z, 3);
    EXPECT_EQ(eng::inspect::setField(*probe, field("breed"), "Beagle"), "");
    EXPECT_EQ(probe->breed, InspBreed::Beagle);
    EXPECT_EQ(eng::inspect::setField(*probe, field("target"), "Ball"), "");
    EXPECT_EQ(probe->target.get(), engine.find("Ball"));
    EXPECT_EQ(eng::inspect::fieldText(*probe, field("target")), "\"Ball\"");
    // Empty text clears the reference and is not looked up as a name.
    EXPECT_EQ(eng::inspect::setField(*probe, field("target"), ""), "");
    EXPECT_FALSE(probe->target);
}

TEST_F(InspectorEdits, AValueThatDoesNotFitIsRefusedAndChangesNothing) {
    struct Case {
        const char* field;
        const char* text;
        const char* problem;
    };
    // Each problem is only the expected start of the message: where it is just the field's name
    // and a colon, the wording after it is left open.
    const std::vector<Case> cases = {
        {"count", "2.5", "count: "},          {"count", "lots", "count: not a value: lots"},
        {"spot", "[1, 2]", "spot: "},         {"breed", "Poodle", "breed: no enumeration value named \"Poodle\""},
        {"target", "Nobody", "target: "},     {"mass", "-1", "mass: "},
        {"twice", "3", "twice is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.text);
        std::string before = eng::inspect::fieldText(*probe, field(c.field));
        std::string problem = eng::inspect::setField(*probe, field(c.field), c.text);
        EXPECT_EQ(problem.substr(0, std::string(c.problem).size()), c.problem) << problem;
        // The 2 stands for the colon and space: "mass: " has 6 characters, so a longer message
        // must also say what was wrong.
        EXPECT_GT(problem.size(), std::string(c.field).size() + 2);
        // Compared as text, which works alike for every kind of field.
        EXPECT_EQ(eng::inspect::fieldText(*probe, field(c.field)), before);
    }
    // A setter that faults is logged as any call into a component would be.
    EXPECT_NE(eng::inspect::setField(*probe, field("guarded"), "11"), "");
    EXPECT_TRUE(logHas("Kennel")) << logText();
    // The same setter accepts a fitting value afterwards, so the earlier fault has not blocked the
    // field.
    EXPECT_EQ(eng::inspect::setField(*probe, field("guarded"), "3"), "");
    EXPECT_FLOAT_EQ(probe->guarded, 3);
}

TEST_F(InspectorEdits, AnOperationIsCalledWithItsTypedArgument) {
    EXPECT_EQ(eng::inspect::callOperation(*probe, op("Bark"), ""), "");
    EXPECT_EQ(eng::inspect::callOperation(*probe, op("Fetch"), "3"), "");
    EXPECT_EQ(eng::inspect::callOperation(*probe, op("Follow"), "Ball"), "");
    EXPECT_EQ(eng::inspect::callOperation(*probe, op("Follow"), ""), "");
    EXPECT_EQ(eng::inspect::callOperation(*probe, op("Say"), "Good dog"), "");
    EXPECT_EQ(probe->calls,
              (std::vector<std::string>{"Bark", "Fetch 3", "Follow Ball", "Follow nothing", "Say Good dog"}));

    // Starts from an empty record, so that it stays empty only if none of the refused arguments
    // below reaches the component.
    probe->calls.clear();
    EXPECT_NE(eng::inspect::callOperation(*probe, op("Fetch"), "three"), "");
    // A number, but not a whole one: it must be refused, not cut down to 2.
    EXPECT_NE(eng::inspect::callOperation(*probe, op("Fetch"), "2.5"), "");
    // An unknown name is an error, unlike the empty text above, which passes null.
    EXPECT_NE(eng::inspect::callOperation(*probe, op("Follow"), "Nobody"), "");
    // The message is evaluated only when the check fails, and then there is a first call to show.
    EXPECT_TRUE(probe->calls.empty()) << probe->calls.front();

    // Trip takes no argument, so the problem comes from the call itself: it is returned to the
    // caller and also logged.
    EXPECT_NE(eng::inspect::callOperation(*probe, op("Trip"), ""), "");
    EXPECT_TRUE(logHas("Leash")) << logText();
}

}  // namespace
