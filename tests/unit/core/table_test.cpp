/*
 * Exercises a component's type table: operations chosen by the kind of their argument, fields and
 * properties converted to and from JSON, and statics. The test component's operations write what
 * they received into a global string, so a test can tell which overload ran and with what value.
 * The fixture loads a new component and clears that string for each test, and the parameterized
 * suites run lists of cases against it, with null standing for a refusal. The globals behind the
 * statics are not reset, so the test that reads them sets them first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::json;

enum class Mood { Calm, Angry, Sleepy };

}  // namespace

// The names follow the order of the enumerators, which ties "Calm", "Angry" and "Sleepy" to 0, 1
// and 2.
ENG_ENUM(Mood, "Calm", "Angry", "Sleepy")

namespace {

// What the last operation call received.
std::string g_got;
int g_statCount = 0;
// Written through a setter that adds 1, so setting 1 leaves 2 here. A table that stored the value
// directly would leave 1.
int g_staticLevel = 0;

class Switchboard : public eng::Component {
    ENG_COMPONENT(Switchboard)
    void Set() { g_got = "none"; }
    void Set(bool b) { g_got = std::string("bool:") + (b ? "true" : "false"); }
    void Set(int i) { g_got = "int:" + std::to_string(i); }
    // The JSON dump keeps the fraction of a whole float, so 2 passed to Scale shows as "2.0" and
    // cannot be mistaken for an int.
    void Set(float f) { g_got = "float:" + json(f).dump(); }
    void Set(std::string s) { g_got = "string:" + s; }
    void Count(int i) { g_got = "count:" + std::to_string(i); }
    void Scale(float f) { g_got = "scale:" + json(f).dump(); }
    void Feel(Mood m) { g_got = "feel:" + std::to_string(int(m)); }
    void Target(eng::GameObject* o) { g_got = "target:" + (o ? o->name() : std::string("none")); }

    int level() const {
        ++gets;
        return level_;
    }
    void setLevel(int v) {
        ++sets;
        // Stores ten times the value, so a 3 that reads back as 30 proves the setter ran.
        level_ = v * 10;
    }

    int whole = 0;
    float real = 0;
    bool flag = false;
    std::string text;
    eng::Vec3 place;
    eng::Quat turn;
    eng::Color tint;
    Mood mood = Mood::Calm;
    std::vector<int> numbers;
    eng::Ref<eng::GameObject> friendObject;
    int level_ = 0;
    // Mutable because the const getter counts its own calls.
    mutable int gets = 0;
    int sets = 0;
};
ENG_DESCRIBE(Switchboard, t) {
    // The template arguments select which overload of Set is meant. The operations below that have
    // a single method need none.
    t.op<>("Set", &Switchboard::Set);
    t.op<bool>("Set", &Switchboard::Set);
    t.op<int>("Set", &Switchboard::Set);
    t.op<float>("Set", &Switchboard::Set);
    t.op<std::string>("Set", &Switchboard::Set);
    t.op("Count", &Switchboard::Count);
    t.op("Scale", &Switchboard::Scale);
    t.op("Feel", &Switchboard::Feel);
    t.op("Target", &Switchboard::Target);
    t.field("whole", &Switchboard::whole);
    t.field("real", &Switchboard::real);
    t.field("flag", &Switchboard::flag);
    t.field("text", &Switchboard::text);
    t.field("place", &Switchboard::place);
    t.field("turn", &Switchboard::turn);
    t.field("tint", &Switchboard::tint);
    t.field("mood", &Switchboard::mood);
    t.field("numbers", &Switchboard::numbers);
    t.field("friend", &Switchboard::friendObject);
    t.property<int>("Level", &Switchboard::level, &Switchboard::setLevel);
    // No setter is given, so the table's set for this property is null. Reading it does not go
    // through level() and leaves the count unchanged.
    t.property<int>("Gets", [](const Switchboard& s) { return s.gets; });
    t.staticField("Count", &g_statCount);
    t.staticProperty<int>(
        "Level", [] { return g_staticLevel; }, [](int v) { g_staticLevel = v + 1; });
}

class Tables : public puppy_test::EngineTest {
protected:
    Tables() {
        g_got.clear();
        eng::GameObject* root = make("Root");
        // Gives the object arguments and the friend field something to find, under the path
        // "Root/Child".
        make("Child", root);
        board = add<Switchboard>(root);
        load({root});
    }
    const eng::TypeInfo& type() { return Switchboard::typeInfo(); }
    // Neither helper checks its lookup, so the name must be in the table, and a property without a
    // setter cannot be set this way. A refused value throws eng::ValueError.
    void set(const std::string& field, const json& v) { type().field(field)->set(*board, v, eng::sceneResolver()); }
    json get(const std::string& field) { return type().field(field)->get(*board); }

    Switchboard* board;
};

struct CallCase {
    const char* op;
    json arg;
    const char* got;  // nullptr: no overload takes it
};
// GoogleTest finds this function through the parameter's type and uses it to describe the case in
// its output.
void PrintTo(const CallCase& c, std::ostream* os) { *os << c.op << "(" << c.arg.dump() << ")"; }

class Calls : public Tables, public ::testing::WithParamInterface<CallCase> {};

TEST_P(Calls, PickTheOverloadByTheArgumentsKind) {
    const CallCase& c = GetParam();
    // False means that the name is unknown or that no overload takes this kind of argument. An
    // argument of the right kind that names nothing throws instead.
    bool called = eng::callOperation(*board, c.op, c.arg);
    if (!c.got) {
        EXPECT_FALSE(called);
        // The fixture cleared the string, so empty means that no operation ran.
        EXPECT_EQ(g_got, "");
    } else {
        EXPECT_TRUE(called);
        EXPECT_EQ(g_got, c.got);
    }
}

// JSON null stands for a call without an argument, which Set takes and Count does not. A whole
// float such as 2.0 passes for an int, but 2.5, "2" and true do not. An int is widened for Scale,
// an enumeration is taken by name or by number, and an object by its path.
INSTANTIATE_TEST_SUITE_P(Engine, Calls,
                         ::testing::Values(CallCase{"Set", nullptr, "none"},                  //
                                           CallCase{"Set", true, "bool:true"},                //
                                           CallCase{"Set", 2, "int:2"},                       //
                                           CallCase{"Set", 2.5, "float:2.5"},                 //
                                           CallCase{"Set", "go", "string:go"},                //
                                           CallCase{"Count", 2, "count:2"},                   //
                                           CallCase{"Count", 2.0, "count:2"},                 //
                                           CallCase{"Count", 2.5, nullptr},                   //
                                           CallCase{"Count", "2", nullptr},                   //
                                           CallCase{"Count", true, nullptr},                  //
                                           CallCase{"Count", nullptr, nullptr},               //
                                           CallCase{"Scale", 2, "scale:2.0"},                 //
                                           CallCase{"Feel", "Angry", "feel:1"},               //
                                           CallCase{"Feel", 2, "feel:2"},                     //
                                           CallCase{"Target", "Root/Child", "target:Child"},  //
                                           CallCase{"Nothing", nullptr, nullptr}));

TEST_F(Tables, EnumerationAndObjectArgumentsThatNameNothingAreRefused) {
    EXPECT_THROW(eng::callOperation(*board, "Feel", "Furious"), eng::ValueError);
    // One past the last enumerator, which is 2.
    EXPECT_THROW(eng::callOperation(*board, "Feel", 3), eng::ValueError);
    EXPECT_THROW(eng::callOperation(*board, "Target", "Root/Nobody"), eng::ValueError);
    EXPECT_EQ(g_got, "");
}

struct FieldCase {
    const char* field;
    json value;
    json readBack;  // null: refused
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.field << " = " << c.value.dump(); }

class Fields : public Tables, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(Fields, TakeValuesOfTheirKindOnly) {
    const FieldCase& c = GetParam();
    json before = get(c.field);
    // Because null marks a refusal, a case cannot expect a field to read back as null.
    if (c.readBack.is_null()) {
        EXPECT_THROW(set(c.field, c.value), eng::ValueError);
        // A refused value must leave the old one in place.
        EXPECT_EQ(get(c.field), before);
    } else {
        set(c.field, c.value);
        json got = get(c.field);
        // Floats are compared with a tolerance, because a rotation is given as three angles but
        // held in a quaternion, and 90 need not come back exactly. The first element decides for
        // the whole array, so the integers in numbers are compared exactly. The expected array
        // needs at least as many elements as the one read back.
        if (got.is_array() && got.size() && got[0].is_number_float())
            for (size_t i = 0; i < got.size(); ++i)
                EXPECT_NEAR(got[i].get<double>(), c.readBack[i].get<double>(), 1e-3);
        else
            EXPECT_EQ(got, c.readBack);
    }
}

// Some values read back in another form: a color given as three numbers gains a fourth of 1, and
// mood 1 comes back as "Angry". 4294967296 is 2 to the power of 32, which a 32-bit int cannot
// hold, so it is refused and not cut down to 0.
INSTANTIATE_TEST_SUITE_P(
    Engine, Fields,
    ::testing::Values(FieldCase{"whole", 7, 7}, FieldCase{"whole", 2.0, 2}, FieldCase{"whole", 2.5, nullptr},
                      FieldCase{"whole", "7", nullptr}, FieldCase{"whole", 4294967296LL, nullptr},
                      FieldCase{"real", 2, 2.0}, FieldCase{"real", 0.25, 0.25}, FieldCase{"real", true, nullptr},
                      FieldCase{"flag", true, true}, FieldCase{"flag", 1, nullptr}, FieldCase{"text", "hi", "hi"},
                      FieldCase{"text", 3, nullptr}, FieldCase{"place", json::array({1, 2, 3}), json::array({1, 2, 3})},
                      FieldCase{"place", json::array({1, 2}), nullptr},
                      FieldCase{"place", json::array({1, "a", 3}), nullptr},
                      FieldCase{"turn", json::array({0, 90, 0}), json::array({0, 90, 0})},
                      FieldCase{"tint", json::array({1, 0, 0}), json::array({1, 0, 0, 1})},
                      FieldCase{"mood", "Sleepy", "Sleepy"}, FieldCase{"mood", 1, "Angry"},
                      FieldCase{"mood", "Furious", nullptr}, FieldCase{"mood", 3, nullptr},
                      FieldCase{"mood", -1, nullptr}, FieldCase{"numbers", json::array({1, 2}), json::array({1, 2})},
                      FieldCase{"numbers", json::array({1, 2.5}), nullptr},
                      FieldCase{"friend", "Root/Child", "Root/Child"}, FieldCase{"friend", "Root/Nobody", nullptr}));

TEST_F(Tables, ABadArrayElementIsNamedByItsIndex) {
    try {
        set("numbers", json::array({1, 2, "x"}));
        FAIL() << "accepted";
    } catch (const eng::ValueError& e) {
        // The position is a path into the value with indexes counted from 0, so the third element
        // is "/2".
        EXPECT_EQ(e.where, "/2");
    }
}

TEST_F(Tables, PropertiesCallTheirGetterAndSetter) {
    set("Level", 3);
    EXPECT_EQ(board->sets, 1);
    EXPECT_EQ(board->level_, 30);
    EXPECT_EQ(get("Level"), 30);
    // Just the read above has called the getter, so setting a property does not read it back.
    EXPECT_EQ(board->gets, 1);
    EXPECT_EQ(type().read(*board, "Level"), json(30));
    EXPECT_EQ(board->gets, 2);
    EXPECT_EQ(type().field("Gets")->set, nullptr);  // read-only
    // A property is left out of copies unless its table line is marked as copied.
    EXPECT_EQ(type().field("Level")->copy, nullptr);
    // An unknown name is no error here: the result simply tests as false.
    EXPECT_FALSE(type().read(*board, "nothing"));
}

TEST_F(Tables, StaticsAreReadAndSetThroughTheTable) {
    g_statCount = 4;
    const eng::StaticInfo* count = type().findStatic("Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->get(), 4);
    count->set(9, eng::sceneResolver());
    // A static field is tied to the variable's address, so setting it writes the variable itself.
    EXPECT_EQ(g_statCount, 9);
    const eng::StaticInfo* level = type().findStatic("Level");
    level->set(1, eng::sceneResolver());
    EXPECT_EQ(g_staticLevel, 2);
    EXPECT_EQ(level->get(), 2);
    EXPECT_EQ(type().findStatic("Nope"), nullptr);
}

// The component's own table has no line for "enabled", so it has to come with being a component.
TEST_F(Tables, EveryComponentPublishesEnabled) {
    EXPECT_EQ(get("enabled"), true);
    set("enabled", false);
    EXPECT_FALSE(board->enabled());
    // A number does not pass for a bool, not even 0.
    EXPECT_THROW(set("enabled", 0), eng::ValueError);
    // The registry gives out the same object as the class does, not an equal copy.
    EXPECT_EQ(eng::TypeRegistry::instance().find("Switchboard"), &type());
}

}  // namespace
