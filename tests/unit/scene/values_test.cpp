// What a loaded scene holds: object keys and their defaults, field values of every kind,
// references (forward ones too), event lists, templates and assets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/Curve.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneManager.h"
#include "platform/timeline/TimelineAsset.h"
#include "tests/unit/support/Fixture.h"

// Loads small inline scenes and compares what arrives in the objects, components, templates and
// assets with what the JSON says. A holder component with fields of many kinds takes the values
// through its field table, while its operations and lifecycle steps write to two global logs.
// load() registers a scene, loads it and flushes the frame; only then do object() and holder()
// find the new objects. The enum stands outside the unnamed namespace, next to the macro that
// gives its values the names used in JSON.
enum class SceneValKind { Boy, Girl };
ENG_ENUM(SceneValKind, "Boy", "Girl")

namespace {

using eng::json;
// Operations log to g_calls and lifecycle steps to g_valSteps, so a test can check one without the
// other's lines. SetUp() clears both, as they outlast a single test.
std::vector<std::string> g_calls;
std::vector<std::string> g_valSteps;

class SceneValOther : public eng::Component {
    ENG_COMPONENT(SceneValOther)
public:
    int id = 0;
};

// The members cover the kinds of value a scene can give: plain values, references to objects and
// components, lists, assets and an event list. Tests read them directly after a load.
class SceneValHolder : public eng::Component {
    ENG_COMPONENT(SceneValHolder)
public:
    void onCreate() { g_valSteps.push_back("create " + eng::pathOf(&gameObject())); }
    void onActivate() { g_valSteps.push_back("activate " + eng::pathOf(&gameObject())); }
    void Hit() { g_calls.push_back("Hit on " + eng::pathOf(&gameObject())); }
    void Add(int n) { g_calls.push_back("Add " + std::to_string(n)); }
    void Say(std::string s) { g_calls.push_back("Say " + s); }
    // Takes an object, although the scene gives a path: the argument is resolved before the call.
    void Point(eng::GameObject* o) { g_calls.push_back("Point " + eng::pathOf(o)); }
    float amount() const { return amount_; }
    // Limits the value to 0..top with the top in force at the time of the call: while top is 1, -3
    // becomes 0 and 5 becomes 1. Raising top later doesn't bring back what was cut off.
    void setAmount(float a) { amount_ = a < 0 ? 0 : (a > top ? top : a); }

    bool flag = false;
    int count = 0;
    // This default and the label's are not zero or empty, so a loader that reset left-out fields
    // would be noticed.
    float speed = 1.5f;
    std::string label = "none";
    eng::Vec2 size;
    eng::Vec3 offset;
    eng::Quat turn;
    eng::Color tint;
    SceneValKind kind = SceneValKind::Boy;
    eng::Ref<eng::GameObject> target;
    eng::Ref<eng::Node> anchor;
    eng::Ref<SceneValHolder> peer;
    eng::Ref<SceneValOther> other;
    std::vector<eng::Ref<eng::GameObject>> targets;
    eng::AssetRef<eng::AudioClip> clip;
    std::vector<eng::AssetRef<eng::AudioClip>> clips;
    eng::AssetRef<eng::Material> material;
    eng::AssetRef<eng::Sprite> sprite;
    std::vector<eng::AssetRef<eng::Sprite>> sprites;
    eng::AssetRef<eng::AnimatorController> controller;
    eng::AssetRef<eng::Curve> curve;
    eng::AssetRef<eng::TimelineAsset> timeline;
    eng::EventList onFire;
    float top = 1;

private:
    float amount_ = 0;
};

// A component with members beyond its field table, as an animator's parameters are.
class SceneValMembers : public eng::Component {
    ENG_COMPONENT(SceneValMembers)
public:
    std::map<std::string, bool> params;
};

ENG_DESCRIBE(SceneValOther, t) { t.field("id", &SceneValOther::id); }

ENG_DESCRIBE(SceneValHolder, t) {
    t.field("flag", &SceneValHolder::flag);
    t.field("count", &SceneValHolder::count);
    t.field("speed", &SceneValHolder::speed);
    t.field("label", &SceneValHolder::label);
    t.field("size", &SceneValHolder::size);
    t.field("offset", &SceneValHolder::offset);
    t.field("turn", &SceneValHolder::turn);
    t.field("tint", &SceneValHolder::tint);
    t.field("kind", &SceneValHolder::kind);
    t.field("target", &SceneValHolder::target);
    t.field("anchor", &SceneValHolder::anchor);
    t.field("peer", &SceneValHolder::peer);
    t.field("other", &SceneValHolder::other);
    t.field("targets", &SceneValHolder::targets);
    t.field("clip", &SceneValHolder::clip);
    t.field("clips", &SceneValHolder::clips);
    t.field("material", &SceneValHolder::material);
    t.field("sprite", &SceneValHolder::sprite);
    t.field("sprites", &SceneValHolder::sprites);
    t.field("controller", &SceneValHolder::controller);
    t.field("curve", &SceneValHolder::curve);
    t.field("timeline", &SceneValHolder::timeline);
    t.field("onFire", &SceneValHolder::onFire);
    // Has to stay ahead of "amount": fields are set in table order, and setAmount() needs the
    // final top.
    t.field("top", &SceneValHolder::top);
    // A property goes through its getter and setter, so a value from a scene is limited like any
    // other; a plain field is written directly.
    t.property<float>("amount", &SceneValHolder::amount, &SceneValHolder::setAmount);
    // Scenes reach these operations by type and name, as in "SceneValHolder.Add".
    t.op("Hit", &SceneValHolder::Hit);
    t.op("Add", &SceneValHolder::Add);
    t.op("Say", &SceneValHolder::Say);
    t.op("Point", &SceneValHolder::Point);
}

ENG_DESCRIBE(SceneValMembers, t) {
    // The handler answers whether a key is its own. Returning false leaves the key to be refused
    // as an unknown field, as happens to "bogus" below.
    t.members({}, [](eng::Component& c, std::string_view name, const json& v, const eng::Resolver& r) {
        if (!name.starts_with("param.")) return false;
        bool b = false;
        // The conversion also checks the kind of value: a 1 given for a flag ends the load with
        // "expected true or false, got 1".
        eng::ValueTraits<bool>::fromJson(b, v, r);
        // 6 is the length of "param.", so "param.Open" is stored under "Open". The cast relies on
        // this handler being registered for SceneValMembers alone.
        static_cast<SceneValMembers&>(c).params[std::string(name.substr(6))] = b;
        return true;
    });
}

class SceneValues : public puppy_test::EngineTest {
protected:
    void SetUp() override {
        g_calls.clear();
        g_valSteps.clear();
    }
    eng::SceneManager& scenes() { return engine.service<eng::SceneManager>(); }
    // Loads an inline scene; the test fails if it is refused.
    void load(const std::string& name, const json& scene) {
        scenes().addOverride(name, scene, "values.json");
        ASSERT_TRUE(scenes().load(name)) << scenes().lastError();
        engine.flushEndOfFrame();
    }
    // Throws when the path leads nowhere, which fails the test at once, so callers can use the
    // result without a null check. It hides the base fixture's object(), which makes a new object
    // instead of looking one up.
    eng::GameObject& object(const std::string& path) {
        eng::GameObject* o = engine.find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // Gives the first holder on the object, which matters where a test puts two on one object.
    SceneValHolder& holder(const std::string& path) {
        auto* h = object(path).getComponent<SceneValHolder>();
        if (!h) throw std::runtime_error("no holder on " + path);
        return *h;
    }
};

// The tolerance absorbs rounding from rotations. Angles are compared as plain numbers, so 360
// would not match 0.
void expectNear(eng::Vec3 a, eng::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

// "Plain" has only a name and a component and shows the defaults; "Full" sets the other keys and
// shows that they arrive.
TEST_F(SceneValues, ObjectKeysAndTheirDefaults) {
    load("Keys", json::parse(R"({"objects": [
        {"name": "Plain", "components": [{"type": "SceneValHolder"}]},
        {"name": "Full", "tag": "Player", "layer": 2, "active": false,
         "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "children": [{"name": "Kid", "position": [0, 0, 1]}, {"name": "Kid2"}]}
    ]})"));
    EXPECT_EQ(engine.scene().name, "Keys");
    ASSERT_EQ(engine.roots().size(), 2u);

    eng::GameObject& plain = object("Plain");
    EXPECT_EQ(plain.tag(), "Untagged");
    EXPECT_EQ(plain.layer(), 0);
    EXPECT_TRUE(plain.activeSelf());
    EXPECT_TRUE(plain.activeInHierarchy());
    expectNear(plain.node().localPosition(), {0, 0, 0});
    expectNear(plain.node().localEulerAngles(), {0, 0, 0});
    expectNear(plain.node().localScale(), {1, 1, 1});
    EXPECT_TRUE(plain.children().empty());
    // Fields left out keep what the component was built with.
    EXPECT_FLOAT_EQ(holder("Plain").speed, 1.5f);
    EXPECT_EQ(holder("Plain").label, "none");
    EXPECT_TRUE(holder("Plain").enabled());

    eng::GameObject& full = object("Full");
    EXPECT_EQ(full.tag(), "Player");
    // "Full" is inactive and is still found by path, so the lookup doesn't skip inactive objects.
    EXPECT_EQ(full.layer(), 2);
    EXPECT_FALSE(full.activeSelf());
    expectNear(full.node().localEulerAngles(), {0, 90, 0});
    ASSERT_EQ(full.children().size(), 2u);
    EXPECT_EQ(full.children()[0]->name(), "Kid");
    EXPECT_EQ(full.children()[1]->name(), "Kid2");
    // "Kid" leaves "active" out and is inactive only through its parent. Its position traced: (0,
    // 0, 1) doubled is (0, 0, 2), turned 90 degrees about y is (2, 0, 0), and moved by (1, 2, 3)
    // is (3, 2, 3).
    eng::GameObject& kid = object("Full/Kid");
    EXPECT_FALSE(kid.activeInHierarchy());
    // Local placement under a turned, scaled parent: one forward step, doubled, turned to the right.
    expectNear(kid.node().position(), {3, 2, 3});
}

// The name asked for is only the fallback; a "name" in the scene itself wins.
TEST_F(SceneValues, SceneNameComesFromTheFileUnlessGiven) {
    load("Menu", json::parse(R"({"name": "MainMenu", "objects": []})"));
    EXPECT_EQ(scenes().currentName(), "MainMenu");
    load("Shop", json::parse(R"({"objects": []})"));
    EXPECT_EQ(scenes().currentName(), "Shop");
}

TEST_F(SceneValues, FieldsOfEveryPlainKind) {
    load("Kinds", json::parse(R"({"objects": [{"name": "H", "components": [{"type": "SceneValHolder",
        "flag": true, "count": -7, "speed": 2, "label": "fast", "size": [3, 4], "offset": [1, 2, 3],
        "turn": [0, 90, 0], "tint": [1, 0.5, 0, 0.25], "kind": "Girl"}]},
        {"name": "ByNumber", "components": [{"type": "SceneValHolder", "kind": 1, "count": 4.0}]}]})"));
    SceneValHolder& h = holder("H");
    EXPECT_TRUE(h.flag);
    EXPECT_EQ(h.count, -7);
    EXPECT_FLOAT_EQ(h.speed, 2);  // a float field takes a whole number
    EXPECT_EQ(h.label, "fast");
    EXPECT_FLOAT_EQ(h.size.x, 3);
    EXPECT_FLOAT_EQ(h.size.y, 4);
    expectNear(h.offset, {1, 2, 3});
    expectNear(h.turn * eng::Vec3{0, 0, 1}, {1, 0, 0});  // Euler degrees: forward turned to the right
    EXPECT_FLOAT_EQ(h.tint.g, 0.5f);
    EXPECT_FLOAT_EQ(h.tint.a, 0.25f);
    EXPECT_EQ(h.kind, SceneValKind::Girl);
    // An enum field takes a value's name or its number; 1 is the second value, Girl.
    EXPECT_EQ(holder("ByNumber").kind, SceneValKind::Girl);
    // 4.0 has a fraction part in the text but is a whole number, so an int field accepts it.
    EXPECT_EQ(holder("ByNumber").count, 4);
}

TEST_F(SceneValues, PathsMayNameObjectsFurtherDownTheFile) {
    load("Forward", json::parse(R"({"objects": [
        {"name": "First", "components": [{"type": "SceneValHolder", "target": "Later/Deep/Leaf", "anchor": "Later/Deep",
            "peer": "Later", "targets": ["Later", null, "First"]}]},
        {"name": "Later", "components": [{"type": "SceneValHolder", "peer": "First"}],
         "children": [{"name": "Deep", "children": [{"name": "Leaf"}]}]}
    ]})"));
    SceneValHolder& first = holder("First");
    EXPECT_EQ(first.target.get(), &object("Later/Deep/Leaf"));
    // The path names an object, and the field's type decides what is taken from it: here its node,
    // for "peer" its holder component.
    EXPECT_EQ(first.anchor.get(), &object("Later/Deep").node());
    EXPECT_EQ(first.peer.get(), &holder("Later"));
    // The two holders refer to each other, which no order of objects in the file could satisfy;
    // references need all objects to exist first.
    EXPECT_EQ(holder("Later").peer.get(), &first);
    ASSERT_EQ(first.targets.size(), 3u);
    EXPECT_EQ(first.targets[0].get(), &object("Later"));
    // A null in the list gives an unset reference but keeps its place, so the indexes still match
    // the file.
    EXPECT_FALSE(first.targets[1].isSet());
    EXPECT_EQ(first.targets[2].get(), &object("First"));
}

TEST_F(SceneValues, PathsTakeTheFirstObjectOfTheNameAtEachLevel) {
    load("Twins", json::parse(R"({"objects": [
        {"name": "Twin", "children": [{"name": "Eye"}]},
        {"name": "Twin", "children": [{"name": "Eye"}, {"name": "Ear"}]},
        {"name": "Look", "components": [{"type": "SceneValHolder", "target": "Twin/Eye"}]}
    ]})"));
    // Both twins have an "Eye", so checking the name would prove nothing; the pointer shows that
    // the first twin's child was taken.
    EXPECT_EQ(holder("Look").target.get(), engine.roots()[0]->children()[0]);
}

TEST_F(SceneValues, AComponentFieldTakesTheFirstComponentOfItsTypeOnTheObject) {
    load("Pair", json::parse(R"({"objects": [
        {"name": "Twin", "components": [{"type": "SceneValHolder", "count": 1}, {"type": "SceneValHolder", "count": 2},
                                        {"type": "SceneValOther", "id": 5}, {"type": "SceneValOther", "id": 6}]},
        {"name": "Asker", "components": [{"type": "SceneValHolder", "peer": "Twin", "other": "Twin"}]}
    ]})"));
    ASSERT_TRUE(holder("Asker").peer);
    // Count 1 is the first of the two holders on "Twin".
    EXPECT_EQ(holder("Asker").peer->count, 1);
    ASSERT_TRUE(holder("Asker").other);
    // The same path gives another component here, because the search goes by the field's type: id
    // 5 is third on the object but the first of its kind.
    EXPECT_EQ(holder("Asker").other->id, 5);
}

TEST_F(SceneValues, EventListsCallOperationsWithTheirArguments) {
    load("Events", json::parse(R"({"objects": [
        {"name": "Button", "components": [{"type": "SceneValHolder", "onFire": [
            {"target": "Receiver", "call": "SceneValHolder.Add", "arg": 6},
            {"target": "Receiver", "call": "SceneValHolder.Say", "arg": "hi"},
            {"target": "Receiver", "call": "SceneValHolder.Point", "arg": "Lamp"},
            {"target": "Lamp", "call": "GameObject.SetActive", "arg": false},
            {"target": "Receiver", "call": "SceneValHolder.Hit"}
        ]}]},
        {"name": "Receiver", "components": [{"type": "SceneValHolder"}]},
        {"name": "Lamp"}
    ]})"));
    // Entries run in list order before fire() returns. Each argument is converted to what its
    // operation takes: 6 to an int, "hi" to a string, "Lamp" to the object of that name.
    holder("Button").onFire.fire();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Add 6", "Say hi", "Point Lamp", "Hit on Receiver"}));
    // Five entries leave only four lines in the log, since GameObject.SetActive writes none; its
    // effect is checked here instead.
    EXPECT_FALSE(object("Lamp").activeSelf());
}

TEST_F(SceneValues, TemplatesStayOutOfTheSceneUntilCopied) {
    load("Spawn", json::parse(R"({
        "templates": {
            "Spark": {"components": [{"type": "SceneValHolder", "target": "template:Spark/Glow", "peer": "Spawner"}],
                      "children": [{"name": "Glow"}]},
            "Named": {"name": "Other", "active": false}
        },
        "objects": [{"name": "Spawner", "components": [{"type": "SceneValHolder", "target": "template:Spark",
                                                        "anchor": "template:Spark/Glow"}]}]
    })"));
    const auto& templates = engine.scene().templates;
    ASSERT_EQ(templates.size(), 2u);
    // This is the prototype itself, held by the scene's template table. It is detached, so it is
    // neither a root nor found by path.
    eng::GameObject* spark = templates.at("Spark");
    EXPECT_EQ(spark->name(), "Spark");  // a template's object is named after it unless it says otherwise
    EXPECT_EQ(templates.at("Named")->name(), "Other");
    EXPECT_FALSE(templates.at("Named")->activeSelf());
    EXPECT_TRUE(spark->detached());
    EXPECT_EQ(engine.find("Spark"), nullptr);
    EXPECT_EQ(engine.roots().size(), 1u);
    // A "template:" path refers to the prototype, not to a copy made for the field; the part after
    // the slash goes on to its children.
    EXPECT_EQ(holder("Spawner").target.get(), spark);
    EXPECT_EQ(holder("Spawner").anchor.get(), &spark->children()[0]->node());
    EXPECT_EQ(eng::sceneResolver().object("template:Spark/Glow"), spark->children()[0]);
    // The prototype's components never ran a step.
    EXPECT_EQ(g_valSteps, (std::vector<std::string>{"create Spawner", "activate Spawner"}));

    // Copying has to sort the references: those that point into the prototype's own tree move to
    // the matching object in the copy, and those that point outside stay as they are.
    eng::GameObject* copy = engine.instantiate(*holder("Spawner").target);
    auto* copied = copy->getComponent<SceneValHolder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->target.get(), copy->children()[0]);  // its own descendant: the copy's
    EXPECT_EQ(copied->peer.get(), &holder("Spawner"));     // outside it: the same object
    // No frame has run since the copy was made, so instantiate() itself runs the steps. The path
    // also shows that the copy is a root with the template's name.
    EXPECT_EQ(g_valSteps.back(), "activate Spark");
}

TEST_F(SceneValues, AssetsAndTheFieldsThatNameThem) {
    load("Assets", json::parse(R"({
        "assets": {
            "clips": {"bark": {"length": 0.6, "file": "audio/bark.wav"}, "howl": {}},
            "materials": {"lampGlow": {"color": [1, 0.9, 0.6, 1], "emissive": true}},
            "sprites": {"usedCotton": {}, "lock": {"shape": "padlock"}},
            "controllers": {"female": {}},
            "curves": {"spin": [[0, 1], [2, 3]]},
            "timelines": {"Intro": {"duration": 8, "tracks": [
                {"object": "Lamp", "from": 1, "to": 2.5},
                {"at": 3, "target": "H", "call": "SceneValHolder.Add", "arg": 2}
            ]}}
        },
        "objects": [
            {"name": "H", "components": [{"type": "SceneValHolder", "clip": "clip:bark", "clips": ["clip:howl", null, "clip:bark"],
                "material": "material:lampGlow", "sprite": "sprite:usedCotton", "controller": "controller:female",
                "sprites": ["sprite:lock"],
                "curve": "curve:spin", "timeline": "timeline:Intro"}]},
            {"name": "Lamp"}
        ]
    })"));
    SceneValHolder& h = holder("H");
    ASSERT_TRUE(h.clip);
    EXPECT_EQ(h.clip->name, "bark");
    EXPECT_FLOAT_EQ(h.clip->length, 0.6f);
    EXPECT_EQ(h.clip->file, "audio/bark.wav");
    ASSERT_EQ(h.clips.size(), 3u);
    EXPECT_EQ(h.clips[0]->name, "howl");
    // "howl" is given as an empty object, so it gets its name from its key and a length of 0.
    EXPECT_FLOAT_EQ(h.clips[0]->length, 0);
    EXPECT_EQ(h.clips[1], nullptr);
    // Two fields that name one clip share one asset; the list does not get a copy of its own.
    EXPECT_EQ(h.clips[2], h.clip);
    ASSERT_TRUE(h.material);
    EXPECT_FLOAT_EQ(h.material->color.g, 0.9f);
    EXPECT_TRUE(h.material->emissive);
    ASSERT_TRUE(h.sprite && h.controller);
    EXPECT_EQ(h.sprite->name, "usedCotton");
    EXPECT_EQ(h.sprite->shape, "") << "a sprite names no picture unless it says so";
    ASSERT_EQ(h.sprites.size(), 1u);
    EXPECT_EQ(h.sprites[0]->shape, "padlock");
    EXPECT_EQ(h.controller->name, "female");
    ASSERT_TRUE(h.curve);
    // The curve has the points (0, 1) and (2, 3). Before the first it stays at 1, halfway at time
    // 1 it gives 2, and past the last it stays at 3.
    EXPECT_FLOAT_EQ(h.curve->evaluate(-1), 1);
    EXPECT_FLOAT_EQ(h.curve->evaluate(1), 2);
    EXPECT_FLOAT_EQ(h.curve->evaluate(9), 3);

    ASSERT_TRUE(h.timeline);
    const eng::TimelineAsset& intro = *h.timeline;
    EXPECT_DOUBLE_EQ(intro.duration, 8);
    // The two entries in "tracks" are sorted by their keys: the one with "from" and "to" becomes
    // an activation, the one with "at" and "call" a call.
    ASSERT_EQ(intro.activations.size(), 1u);
    EXPECT_EQ(intro.activations[0].object.get(), &object("Lamp"));  // a later object
    EXPECT_DOUBLE_EQ(intro.activations[0].from, 1);
    EXPECT_DOUBLE_EQ(intro.activations[0].to, 2.5);
    ASSERT_EQ(intro.calls.size(), 1u);
    EXPECT_DOUBLE_EQ(intro.calls[0].at, 3);
    // Running the stored call by hand shows that its target and argument were resolved with the
    // scene, without playing the timeline.
    EXPECT_TRUE(eng::runSceneCall(intro.calls[0].call, "timeline"));
    EXPECT_EQ(g_calls, std::vector<std::string>{"Add 2"});

    // The scene's table uses the kind and the name together as its key, so names need to differ
    // only within a kind.
    EXPECT_EQ(engine.scene().assets.count("clip:bark"), 1u);
    EXPECT_EQ(engine.scene().assets.count("timeline:Intro"), 1u);
    // The resolver takes the kind and the name apart and returns the very asset the field holds.
    EXPECT_EQ(eng::sceneResolver().asset("curve", "spin"), h.curve);
}

TEST_F(SceneValues, FieldsAreSetInTheOrderOfTheFieldTable) {
    // "amount" sorts before "top" in the file but is declared after it, and clamps to it.
    load("Order",
         json::parse(
             R"({"objects": [{"name": "H", "components": [{"type": "SceneValHolder", "amount": 5, "top": 10}]}]})"));
    // Set in the order of the file, "amount" would have met the default top of 1 and come out as
    // 1.
    EXPECT_FLOAT_EQ(holder("H").amount(), 5);
}

TEST_F(SceneValues, MembersBeyondTheFieldTable) {
    load("Members",
         json::parse(
             R"({"objects": [{"name": "M", "components": [{"type": "SceneValMembers", "param.Open": true}]}]})"));
    auto* m = object("M").getComponent<SceneValMembers>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->params, (std::map<std::string, bool>{{"Open", true}}));

    // Registered and loaded by hand, because the load() helper takes a refusal for a test failure.
    scenes().addOverride(
        "Bad", json::parse(R"({"objects": [{"name": "M", "components": [{"type": "SceneValMembers", "bogus": 1}]}]})"),
        "values.json");
    EXPECT_FALSE(scenes().load("Bad"));
    // The message gives the source name, the path down to the offending key, and the component
    // type that doesn't know it.
    EXPECT_EQ(scenes().lastError(),
              "values.json: /scenes/Bad/objects/0/components/0/bogus: SceneValMembers has no field \"bogus\"");
    // Using the name "Bad" again replaces the earlier override, as the different error below
    // shows.
    scenes().addOverride(
        "Bad",
        json::parse(R"({"objects": [{"name": "M", "components": [{"type": "SceneValMembers", "param.Open": 1}]}]})"),
        "values.json");
    EXPECT_FALSE(scenes().load("Bad"));
    EXPECT_EQ(scenes().lastError(),
              "values.json: /scenes/Bad/objects/0/components/0/param.Open: expected true or false, got 1");
}

TEST_F(SceneValues, ADisabledComponentIsCreatedButNotActivated) {
    load("Off",
         json::parse(R"({"objects": [{"name": "H", "components": [{"type": "SceneValHolder", "enabled": false}]}]})"));
    EXPECT_FALSE(holder("H").enabled());
    // Being disabled holds back activation only, whereas an inactive object would hold back
    // creation too.
    EXPECT_EQ(g_valSteps, std::vector<std::string>{"create H"});
    // Enabling runs the outstanding activation within the call and doesn't create the component a
    // second time.
    holder("H").setEnabled(true);
    EXPECT_EQ(g_valSteps, (std::vector<std::string>{"create H", "activate H"}));
}

}  // namespace
