// What a table line says about its member: checks, what setting does besides storing, read-only,
// copies, and a scene-wide singleton's rule.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/ContactHooks.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::json;

// Counts the runs of goal's onSet step on any gauge, so a copy that ran it would show up here too.
// The fixture puts it back to 0 for each test.
int g_arrivals = 0;

// The component the table lines are tried on: plain members, private members the table reaches
// directly, and a level whose setter depends on another member.
class Gauge : public eng::Component {
    ENG_COMPONENT(Gauge)
public:
    float speed = 1;
    eng::Vec3 goal{};
    eng::EventList onFull;
    float level() const { return level_; }
    // Clamps to the top as it is at this call. With the default top of 1, setting 8 stores 1, so
    // the order in which top and level are set matters.
    void setLevel(float v) { level_ = v < top_ ? v : top_; }
    float top() const { return top_; }
    // Leaves the level alone, even when the new top is below it.
    void setTop(float v) { top_ = v; }
    int secret() const { return secret_; }

private:
    int secret_ = 7;
    bool sent_ = false;
    float level_ = 0, top_ = 1;
};

ENG_DESCRIBE(Gauge, t) {
    // Both checks have to pass, and the error quotes the text of the one that failed: -1 fails the
    // first, while 250 passes it and fails the second.
    t.field("speed", &Gauge::speed)
        .check(eng::notNegative, "a speed of 0 or more")
        .check([](float v) { return v < 100; }, "a speed below 100");
    t.field("goal", &Gauge::goal).check(eng::finite, "a finite [x, y, z]").onSet([](Gauge& g) {
        // Written nowhere else, so it tells whether the step ran on this very gauge, while the
        // global counter covers all of them.
        g.sent_ = true;
        ++g_arrivals;
    });
    t.field("onFull", &Gauge::onFull);
    t.field("secret", &Gauge::secret_).readOnly();
    t.field("sent", &Gauge::sent_).readOnly();
    // The range first, so a copied level is already inside it.
    t.property<float>("top", &Gauge::top, &Gauge::setTop).copied();
    t.property<float>("level", &Gauge::level, &Gauge::setLevel).copied();
}

// Its table is empty on purpose of the hook test: the trigger hook is picked up from the method
// the class defines, not from a table line.
class Sensor : public eng::Component {
    ENG_COMPONENT(Sensor)
public:
    void onTriggerEnter(eng::Collider&) {}
};
ENG_DESCRIBE(Sensor, t) {}

class TableLines : public puppy_test::EngineTest {
protected:
    TableLines() {
        g_arrivals = 0;
        root = make("Root");
        gauge = add<Gauge>(root);
        load({root});
    }
    // The lookup is dereferenced at once, so the name has to be one the table holds.
    const eng::FieldInfo& field(const char* name) { return *Gauge::typeInfo().field(name); }
    // Goes through the table, so checks and onSet steps apply, which they do not when a test
    // writes the member directly.
    void set(const char* name, const json& v) { field(name).set(*gauge, v, eng::sceneResolver()); }

    eng::GameObject* root;
    Gauge* gauge;
};

struct CheckCase {
    const char* field;
    json value;
    const char* message;
};

TEST_F(TableLines, AFailedCheckRefusesTheValueAndLeavesTheMember) {
    // A value of the wrong kind gets a message about the kind and not about a check, as "fast"
    // does. Numbers and strings are quoted in the message, but an array is just called an array.
    const std::vector<CheckCase> cases = {
        {"speed", -1, "expected a speed of 0 or more, got -1"},
        {"speed", 250, "expected a speed below 100, got 250"},
        {"speed", "fast", "expected a number, got \"fast\""},
        {"goal", json::array({1, 2}), "expected [x, y, z], got an array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        try {
            set(c.field, c.value);
            ADD_FAILURE() << "accepted";
        } catch (const eng::ValueError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_EQ(gauge->speed, 1);
    EXPECT_EQ(gauge->goal, eng::Vec3{});
    // The refused goal must not have run its onSet step either.
    EXPECT_EQ(g_arrivals, 0);
    set("speed", 4);
    EXPECT_EQ(gauge->speed, 4);
}

TEST_F(TableLines, PreparingAValueTouchesNothingUntilItIsApplied) {
    const eng::FieldInfo& level = field("level");
    // Preparing needs no component: it converts the value and returns a function that later stores
    // it in the component it is given. A value of the wrong kind already throws here, so it can be
    // refused before any component changes.
    eng::FieldInfo::Apply apply = level.prepare(0.5, eng::sceneResolver());
    EXPECT_EQ(gauge->level(), 0);
    apply(*gauge);
    EXPECT_EQ(gauge->level(), 0.5f);
    EXPECT_THROW(level.prepare("half", eng::sceneResolver()), eng::ValueError);
    // Setters and onSet steps may reach past the component; stores into a member do not.
    EXPECT_TRUE(level.hasEffects);
    EXPECT_TRUE(field("goal").hasEffects);
    EXPECT_FALSE(field("speed").hasEffects);
}

TEST_F(TableLines, OnSetRunsAfterTheValueIsStored) {
    set("goal", json::array({1, 2, 3}));
    EXPECT_EQ(gauge->goal, (eng::Vec3{1, 2, 3}));
    EXPECT_EQ(field("sent").get(*gauge), true);
    EXPECT_EQ(g_arrivals, 1);
}

TEST_F(TableLines, ReadOnlyMembersAreReadButNeverSetOrCopied) {
    for (const char* name : {"secret", "sent"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(field(name).set, nullptr);
        EXPECT_EQ(field(name).prepare, nullptr);
        // A read-only line leaves all three of these empty, so code that walks a table has to test
        // them before calling.
        EXPECT_EQ(field(name).copy, nullptr);
    }
    EXPECT_EQ(field("secret").get(*gauge), 7);
}

TEST_F(TableLines, ACopyTakesFieldsAndMarkedPropertiesInTableOrder) {
    gauge->speed = 9;
    // The top is raised first, or setLevel(8) would store 1 and the copy below would prove nothing
    // about order.
    gauge->setTop(10);
    gauge->setLevel(8);
    set("goal", json::array({1, 2, 3}));
    gauge->onFull.addHandler([] {});
    set("onFull", json::array());
    EXPECT_EQ(gauge->onFull.handlerCount(), 1u) << "a list set from a file keeps the handlers code added";

    eng::GameObject* copy = engine.instantiate(*root);
    auto* twin = copy->getComponent<Gauge>();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->speed, 9);
    EXPECT_EQ(twin->top(), 10);
    EXPECT_EQ(twin->level(), 8) << "copied before its range";
    EXPECT_EQ(twin->goal, (eng::Vec3{1, 2, 3}));
    EXPECT_EQ(Gauge::typeInfo().field("sent")->get(*twin), false) << "private state is not copied";
    // The one arrival is the original's own goal, set above.
    EXPECT_EQ(g_arrivals, 1) << "a copy runs no onSet step";
}

TEST(ModuleHooks, ATypeGetsTheHooksItsClassDefines) {
    // A type that defines some hooks gets a table with null entries for the ones it lacks. A type
    // that defines none, such as Gauge, gets no table at all.
    const eng::ContactHooks* sensor = eng::contactHooks(Sensor::typeInfo());
    ASSERT_NE(sensor, nullptr);
    EXPECT_NE(sensor->onTriggerEnter, nullptr);
    EXPECT_EQ(sensor->onTriggerExit, nullptr);
    EXPECT_EQ(sensor->onCollisionEnter, nullptr);
    EXPECT_EQ(eng::contactHooks(Gauge::typeInfo()), nullptr);
}

// ---------------------------------------------------------------- singletons

template <eng::SingletonRule rule>
class Keeper : public eng::Component {
public:
    static constexpr std::string_view typeName() { return "Keeper"; }
    // The function-local static registers each instantiation once, on the first call.
    static const eng::TypeInfo& typeInfo() {
        static const eng::TypeInfo& info = eng::registerType<Keeper>(name(), &describe);
        return info;
    }
    static void describe(eng::TypeBuilder<Keeper>& t) { t.singleton("Instance", rule); }
    // Appends the rule's number, so that each instantiation registers under a name of its own
    // although they share one typeName.
    static std::string name() { return "Keeper" + std::to_string(int(rule)); }
    void onCreate() { created = true; }
    void onStart() { started = true; }
    // Set by the component's own steps, to show that the singleton rule does not take their place.
    bool created = false, started = false;
};

class Singletons : public puppy_test::EngineTest {
protected:
    // Loads one keeper per name, runs the frames and returns what the "Instance" static reads as,
    // or "none" for null. The names must not be empty, because the first one is looked up again to
    // check its flags.
    template <eng::SingletonRule rule>
    std::string registered(std::vector<std::string> names, int runFrames) {
        std::vector<eng::GameObject*> roots;
        for (const auto& n : names) {
            roots.push_back(make(n));
            roots.back()->addComponent(Keeper<rule>::typeInfo());
        }
        // Loading replaces the scene of the previous call, so one test can try several rules in a
        // row.
        load(roots);
        frames(runFrames);
        json j = Keeper<rule>::typeInfo().findStatic("Instance")->get();
        auto* k = engine.find(names.front())->template getComponent<Keeper<rule>>();
        EXPECT_TRUE(k->created) << "the type's own creation step still runs";
        if (runFrames > 0) {
            EXPECT_TRUE(k->started) << "the type's own start step still runs";
        }
        return j.is_null() ? "none" : j.get<std::string>();
    }
};

TEST_F(Singletons, TheRuleDecidesWhichCandidateIsTheInstance) {
    using R = eng::SingletonRule;
    EXPECT_EQ(registered<R::FirstCreated>({"A", "B"}, 0), "A");
    EXPECT_EQ(registered<R::NewestCreated>({"A", "B"}, 0), "B");
    EXPECT_EQ(registered<R::NewestStarted>({"A", "B"}, 0), "none") << "nothing has reached its first frame";
    // A single frame is enough for both keepers to start, and D, the later in the list, ends up as
    // the instance.
    EXPECT_EQ(registered<R::NewestStarted>({"C", "D"}, 1), "D");
}

}  // namespace
