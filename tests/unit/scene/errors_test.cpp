// Refused scene files: one message naming the file and the JSON path of the fault, nothing of
// the file made live, the current scene left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"
#include "tests/unit/support/Fixture.h"

// With two values, 0 and 1, the number 2 used below is the first one out of range.
enum class SceneErrMode { Walk, Run };
ENG_ENUM(SceneErrMode, "Walk", "Run")

namespace {

// Filled by the probe's lifecycle hooks and emptied after the good scene is loaded, so an entry
// found after a refused load means that a hook ran for it.
std::vector<std::string> g_steps;
// Counted in the constructor and destructor, so it also catches a probe that was made but never
// reached a hook.
int g_liveProbes = 0;

// A component with fields of the different kinds a scene file can set, so that each kind's refusal
// can be provoked. It reports its life in two ways: g_liveProbes follows construction and
// destruction, g_steps the hooks the engine calls.
class SceneErrProbe : public eng::Component {
    ENG_COMPONENT(SceneErrProbe)
public:
    SceneErrProbe() { ++g_liveProbes; }
    ~SceneErrProbe() override { --g_liveProbes; }
    void onCreate() { g_steps.push_back("create " + eng::pathOf(&gameObject())); }
    void onActivate() { g_steps.push_back("activate " + eng::pathOf(&gameObject())); }
    void onDeactivate() { g_steps.push_back("deactivate " + eng::pathOf(&gameObject())); }
    void onDestroy() { g_steps.push_back("destroy " + eng::pathOf(&gameObject())); }
    // Takes no argument, so a call that names it with an "arg" is refused whatever the value.
    void Hit() {}

    int count = 0;
    float speed = 0;
    SceneErrMode mode = SceneErrMode::Walk;
    eng::Ref<eng::GameObject> target;
    eng::Ref<SceneErrProbe> peer;
    eng::AssetRef<eng::AudioClip> clip;
    eng::EventList onHit;
    std::vector<float> weights;
};

// The names given here are the keys scene files use and the ones the expected messages quote;
// renaming one means changing both.
ENG_DESCRIBE(SceneErrProbe, t) {
    t.field("count", &SceneErrProbe::count);
    t.field("speed", &SceneErrProbe::speed);
    t.field("mode", &SceneErrProbe::mode);
    t.field("target", &SceneErrProbe::target);
    t.field("peer", &SceneErrProbe::peer);
    t.field("clip", &SceneErrProbe::clip);
    t.field("onHit", &SceneErrProbe::onHit);
    t.field("weights", &SceneErrProbe::weights);
    // Has a getter and no setter, which is what makes a file that writes "doubled" end in "cannot
    // be set".
    t.property<float>("doubled", [](const SceneErrProbe& p) { return p.speed * 2; });
    t.op("Hit", &SceneErrProbe::Hit);
}

class SceneErrors : public puppy_test::EngineTest {
protected:
    // Makes a current scene for the refused loads to leave alone. The steps are cleared last,
    // because loading Good runs the hooks of Keeper's own probe.
    void SetUp() override {
        dir = tempDir().path().string();
        scenes().setSceneDir(dir);
        write("Good", R"({"objects": [{"name": "Keeper", "components": [{"type": "SceneErrProbe"}]}]})");
        ASSERT_TRUE(scenes().load("Good"));
        engine.flushEndOfFrame();
        g_steps.clear();
    }

    eng::SceneManager& scenes() { return engine.service<eng::SceneManager>(); }
    std::string write(const std::string& name, const std::string& text) {
        // Joined by hand in this exact form because the messages are compared with it character by
        // character, as their prefix.
        std::string path = dir + "/" + name + ".json";
        // Binary, so that NUL bytes, byte order marks and line ends reach the file unchanged; the
        // expected columns depend on it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Loads a file that must be refused; returns its one message.
    std::string refusedMessage(const std::string& text) {
        std::string path = write("Bad", text);
        // Compared with the count before and not with zero, since Keeper's probe is alive
        // throughout.
        int probesBefore = g_liveProbes;
        size_t linesBefore = engine.log().lines().size();
        bool loaded = scenes().load("Bad");
        // The counts below are taken after the end-of-frame work, not straight after the load.
        engine.flushEndOfFrame();
        EXPECT_FALSE(loaded);
        EXPECT_EQ(g_liveProbes, probesBefore) << "objects of the refused file were not freed";
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(g_steps.empty()) << "a step ran: " << g_steps.front();
        EXPECT_EQ(engine.scene().name, "Good");
        // Keeper is the single root of Good; a second one would be an object of the refused file.
        EXPECT_EQ(engine.roots().size(), 1u);
        EXPECT_NE(engine.find("Keeper"), nullptr);
        const auto& lines = engine.log().lines();
        EXPECT_EQ(lines.size(), linesBefore + 1);
        // Without exactly one new line, the last line need not be this file's message. The empty
        // string returned instead fails the caller's comparison too.
        if (lines.size() != linesBefore + 1) return "";
        EXPECT_EQ(lines.back().level, eng::LogLevel::Error);
        EXPECT_EQ(lines.back().text, scenes().lastError());
        // The check finds the same fault first.
        auto faults = eng::checkSceneFile(path);
        // Checked without stopping, hence the guard below before front() is read.
        EXPECT_FALSE(faults.empty());
        if (!faults.empty()) {
            EXPECT_EQ(faults.front(), lines.back().text);
        }
        std::string prefix = path + ": ";
        EXPECT_EQ(lines.back().text.substr(0, prefix.size()), prefix);
        // The file's path is cut off, so the expected messages need not know the temporary
        // directory. What is left starts with a JSON path such as "/objects/3/layer", or with the
        // fault itself when it concerns the whole document.
        return lines.back().text.substr(prefix.size());
    }

    std::string dir;
};

// One refused text and its full message; the first member only labels a failure.
struct BadFile {
    const char* what;
    std::string text;
    std::string message;  // after "<file>: "
};

// A scene whose faults all sit below a few good objects, so that something was made before the fault.
std::string withProbes(const std::string& lastObject) {
    return R"({"objects": [
        {"name": "A", "components": [{"type": "SceneErrProbe", "target": "B"}],
         "children": [{"name": "Child", "components": [{"type": "SceneErrProbe"}]}]},
        {"name": "B"},
        {"name": "C", "components": [{"type": "SceneErrProbe"}]},
        )" +
           lastObject + "]}";
}
// The fields go to D's second probe, hence /objects/3/components/1 in the messages; the plain
// probe before it is one more good thing made ahead of the fault.
std::string probeWith(const std::string& fields) {
    return withProbes(R"({"name": "D", "components": [{"type": "SceneErrProbe"}, {"type": "SceneErrProbe", )" + fields +
                      "}]}");
}

TEST_F(SceneErrors, RefusedFilesNameTheFileAndThePathOfTheFault) {
    // A syntax error is placed at the last character read: in {"objects": [}] the brackets and key
    // fill 13 columns and the stray brace is column 14. The 5000-digit number follows 36
    // characters and so ends at column 5036. Later faults are placed by JSON pointer, in which a
    // slash inside a name is written ~1, so "Sp/ark" becomes Sp~1ark. For count, 9999999999 still
    // reads as an integer and is out of range, while twenty nines read as the float 1e+20 and are
    // not an integer at all.
    const std::vector<BadFile> cases = {
        {"not JSON", R"({"objects": [}])",
         "line 1, column 14: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
        {"not JSON, later line", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
         "line 3, column 18: syntax error while parsing object key - unexpected '}'; expected string literal"},
        {"empty file", "",
         "line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a "
         "literal"},
        {"number beyond any float", "{\"objects\": [\n{\"name\": \"A\", \"position\": [1e400, 0, 0]}]}",
         "line 2, column 32: number overflow parsing '1e400'"},
        {"number of 5000 digits, quoted by its start",
         "{\"objects\": [{\"name\": \"A\", \"layer\": " + std::string(5000, '9') + "}]}",
         "line 1, column 5036: number overflow parsing '" + std::string(200, '9') + "'... (5000 bytes)"},
        {"top level an array", "[]", "expected a scene {\"objects\": [...]}, got an array"},
        {"top level a string", "\"objects\"", "expected a scene {\"objects\": [...]}, got \"objects\""},
        {"no objects", "{\"name\": \"X\"}", "missing \"objects\""},
        {"objects not an array", R"({"objects": {}})", "/objects: expected an array of objects, got an object"},
        {"unknown top-level key", R"({"objects": [], "object": []})", "/object: unknown key \"object\""},
        {"scene name not a string", R"({"name": 5, "objects": []})", "/name: expected a string, got 5"},
        {"object not an object", withProbes("3"), "/objects/3: expected a scene object, got 3"},
        {"object without a name", withProbes(R"({"tag": "Player"})"), "/objects/3: missing \"name\""},
        {"name with a slash", withProbes(R"({"name": "D/E"})"),
         "/objects/3/name: a name cannot contain \"/\": \"D/E\""},
        {"name null", withProbes(R"({"name": null})"), "/objects/3/name: expected a string, got null"},
        {"unknown object key", withProbes(R"({"name": "D", "positon": [0, 0, 0]})"),
         "/objects/3/positon: unknown key \"positon\""},
        {"layer out of range", withProbes(R"({"name": "D", "layer": 32})"),
         "/objects/3/layer: expected a layer 0..31, got 32"},
        {"layer not whole", withProbes(R"({"name": "D", "layer": 2.5})"),
         "/objects/3/layer: expected an integer, got 2.5"},
        {"active not a bool", withProbes(R"({"name": "D", "active": "yes"})"),
         "/objects/3/active: expected true or false, got \"yes\""},
        {"tag not a string", withProbes(R"({"name": "D", "tag": 1})"), "/objects/3/tag: expected a string, got 1"},
        {"position too short", withProbes(R"({"name": "D", "position": [1, 2]})"),
         "/objects/3/position: expected [x, y, z], got an array"},
        {"position element", withProbes(R"({"name": "D", "position": [1, "x", 2]})"),
         "/objects/3/position/1: expected a number, got \"x\""},
        {"scale beyond a float", withProbes(R"({"name": "D", "scale": [1e300, 1, 1]})"),
         "/objects/3/scale/0: number out of range: 1e+300"},
        {"rotation a string", withProbes(R"({"name": "D", "rotation": "90"})"),
         "/objects/3/rotation: expected [x, y, z], got \"90\""},
        {"deep child's fault",
         withProbes(R"({"name": "D", "children": [{"name": "E", "children": [{"name": "F", "layer": -1}]}]})"),
         "/objects/3/children/0/children/0/layer: expected a layer 0..31, got -1"},
        {"children not an array", withProbes(R"({"name": "D", "children": {}})"),
         "/objects/3/children: expected an array of objects, got an object"},
        {"components not an array", withProbes(R"({"name": "D", "components": "SceneErrProbe"})"),
         "/objects/3/components: expected an array of components, got \"SceneErrProbe\""},
        {"component not an object", withProbes(R"({"name": "D", "components": [{"type": "SceneErrProbe"}, 7]})"),
         "/objects/3/components/1: expected a component {\"type\": ...}, got 7"},
        {"component without type",
         withProbes(R"({"name": "D", "components": [{"type": "SceneErrProbe"}, {"count": 1}]})"),
         "/objects/3/components/1: missing \"type\""},
        {"unknown component type",
         withProbes(R"({"name": "D", "components": [{"type": "SceneErrProbe"}, {"type": "Rigidbody"}]})"),
         "/objects/3/components/1/type: unknown component type \"Rigidbody\""},
        {"type not a string", withProbes(R"({"name": "D", "components": [{"type": ["SceneErrProbe"]}]})"),
         "/objects/3/components/0/type: expected a string, got an array"},
        {"unknown field", probeWith(R"("sped": 2)"),
         "/objects/3/components/1/sped: SceneErrProbe has no field \"sped\""},
        {"read-only property", probeWith(R"("doubled": 2)"),
         "/objects/3/components/1/doubled: SceneErrProbe.doubled cannot be set"},
        {"float given a string", probeWith(R"("speed": "fast")"),
         "/objects/3/components/1/speed: expected a number, got \"fast\""},
        {"a good value, then a bad one for the same key", probeWith(R"("speed": 2, "speed": "fast")"),
         "/objects/3/components/1/speed: the key is written twice in one object"},
        {"int given a fraction", probeWith(R"("count": 2.5)"),
         "/objects/3/components/1/count: expected an integer, got 2.5"},
        {"int beyond its range", probeWith(R"("count": 9999999999)"),
         "/objects/3/components/1/count: integer out of range: 9999999999"},
        {"int beyond 64 bits, read as a float number", probeWith(R"("count": 99999999999999999999)"),
         "/objects/3/components/1/count: expected an integer, got 1e+20"},
        {"enabled not a bool", probeWith(R"("enabled": "no")"),
         "/objects/3/components/1/enabled: expected true or false, got \"no\""},
        {"enumeration name", probeWith(R"("mode": "Sideways")"),
         "/objects/3/components/1/mode: no enumeration value named \"Sideways\""},
        {"enumeration number", probeWith(R"("mode": 2)"),
         "/objects/3/components/1/mode: enumeration value out of range: 2"},
        {"path naming nothing", probeWith(R"("target": "Nowhere")"),
         "/objects/3/components/1/target: no object at path \"Nowhere\""},
        {"path below a real object", probeWith(R"("target": "A/Missing")"),
         "/objects/3/components/1/target: no object at path \"A/Missing\""},
        {"path not a string", probeWith(R"("target": 4)"), "/objects/3/components/1/target: expected a path, got 4"},
        {"component missing on the object", probeWith(R"("peer": "B")"),
         "/objects/3/components/1/peer: SceneErrProbe not found on \"B\""},
        {"asset naming nothing", probeWith(R"("clip": "clip:meow")"),
         "/objects/3/components/1/clip: no clip named \"meow\""},
        {"asset of another kind", probeWith(R"("clip": "material:meow")"),
         "/objects/3/components/1/clip: expected \"clip:<name>\", got \"material:meow\""},
        {"template naming nothing", probeWith(R"("target": "template:Nope")"),
         "/objects/3/components/1/target: no object at path \"template:Nope\""},
        {"array element", probeWith(R"("weights": [1, "x"])"),
         "/objects/3/components/1/weights/1: expected a number, got \"x\""},
        {"event target naming nothing",
         probeWith(
             R"("onHit": [{"target": "A", "call": "SceneErrProbe.Hit"}, {"target": "Ghost", "call": "SceneErrProbe.Hit"}])"),
         "/objects/3/components/1/onHit/1/target: no object at path \"Ghost\""},
        {"event operation naming nothing", probeWith(R"("onHit": [{"target": "A", "call": "SceneErrProbe.Explode"}])"),
         "/objects/3/components/1/onHit/0/call: SceneErrProbe has no operation \"Explode\""},
        {"event argument the operation does not take",
         probeWith(R"("onHit": [{"target": "A", "call": "SceneErrProbe.Hit", "arg": 3}])"),
         "/objects/3/components/1/onHit/0/arg: SceneErrProbe.Hit does not take 3"},
        {"unknown asset kind", R"({"assets": {"sounds": {}}, "objects": []})",
         "/assets/sounds: unknown asset kind \"sounds\" (clips, materials, sprites, controllers, curves, timelines)"},
        {"clip with an unknown key", R"({"assets": {"clips": {"bark": {"length": 1, "volume": 2}}}, "objects": []})",
         "/assets/clips/bark/volume: unknown key \"volume\""},
        {"clip length negative", R"({"assets": {"clips": {"bark": {"length": -1}}}, "objects": []})",
         "/assets/clips/bark/length: expected a length of time, at least 0, got -1"},
        {"material colour", R"({"assets": {"materials": {"glow": {"color": [1, 0, "red", 1]}}}, "objects": []})",
         "/assets/materials/glow/color/2: expected a number, got \"red\""},
        {"sprite with content", R"({"assets": {"sprites": {"cotton": {"file": "x.png"}}}, "objects": []})",
         "/assets/sprites/cotton/file: unknown key \"file\""},
        {"sprite of a shape there is none of",
         R"({"assets": {"sprites": {"heart": {"shape": "heart"}}}, "objects": []})",
         "/assets/sprites/heart/shape: expected \"padlock\", \"star\", \"coin\", \"tick\", \"paw\" or \"panel\", got "
         "\"heart\""},
        {"sprite shape not a string", R"({"assets": {"sprites": {"lock": {"shape": 1}}}, "objects": []})",
         "/assets/sprites/lock/shape: expected a string, got 1"},
        {"curve key", R"({"assets": {"curves": {"spin": [[0, 1], [2]]}}, "objects": []})",
         "/assets/curves/spin/1: expected a key [time, value], got an array"},
        {"curve out of order", R"({"assets": {"curves": {"spin": [[2, 1], [1, 0]]}}, "objects": []})",
         "/assets/curves/spin/1/0: keys must be in time order, got 1 after 2.0"},
        {"timeline track object",
         R"({"assets": {"timelines": {"intro": {"duration": 2, "tracks": [{"object": "Lamp", "from": 0, "to": 1}]}}}, "objects": []})",
         "/assets/timelines/intro/tracks/0/object: no object at path \"Lamp\""},
        {"timeline track without its end",
         R"({"assets": {"timelines": {"intro": {"tracks": [{"object": "Lamp", "from": 0}]}}}, "objects": [{"name": "Lamp"}]})",
         "/assets/timelines/intro/tracks/0: missing \"to\""},
        {"timeline call",
         R"({"assets": {"timelines": {"intro": {"tracks": [{"at": 1, "target": "Lamp", "call": "SceneErrProbe.Glow"}]}}}, "objects": [{"name": "Lamp", "components": [{"type": "SceneErrProbe"}]}]})",
         "/assets/timelines/intro/tracks/0/call: SceneErrProbe has no operation \"Glow\""},
        {"timeline track of neither kind",
         R"({"assets": {"timelines": {"intro": {"tracks": [{"from": 0}]}}}, "objects": []})",
         "/assets/timelines/intro/tracks/0: expected an activation track {\"object\", \"from\", \"to\"} or a call "
         "track {\"at\", \"target\", \"call\", \"arg\"}, got an object"},
        {"template's field",
         R"({"templates": {"Spark": {"components": [{"type": "SceneErrProbe", "speed": true}]}}, "objects": []})",
         "/templates/Spark/components/0/speed: expected a number, got true"},
        {"template name with a slash", R"({"templates": {"Sp/ark": {}}, "objects": []})",
         "/templates/Sp~1ark: a template name cannot contain \"/\": \"Sp/ark\""},
    };
    // The steps are cleared after each case so that a hook run by one file does not fail the files
    // after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refusedMessage(c.text), c.message);
        g_steps.clear();
    }
}

// `levels` arrays, each the only element of the one around it.
std::string nestedArrays(int levels) { return std::string(size_t(levels), '[') + std::string(size_t(levels), ']'); }
// The path of the first value inside more than 256 arrays and objects: 257 steps, the rest of
// them below `path` (of `steps` steps) being "/0".
std::string pastTheDepthLimit(std::string path, int steps) {
    // Adds 257 - steps times "/0". The weights path has 5 steps (objects, 3, components, 1,
    // weights), so 252 are added; the empty path of a whole nested file gets all 257.
    for (int i = steps; i < 257; ++i) path += "/0";
    return path + ": nested deeper than 256 levels";
}

// Inputs no designer writes, refused without a crash.
TEST_F(SceneErrors, HostileFilesAreRefusedWithoutCrashing) {
    std::string deepChildren = R"({"name": "L"})";
    // Each turn wraps the object in two more levels, an object and its children array, so 200
    // turns go well past 256.
    for (int i = 0; i < 200; ++i) deepChildren = R"({"name": "L", "children": [)" + deepChildren + "]}";
    // The first value past the limit is the name of the object 127 levels down.
    std::string deepName = "/objects/3";
    // /objects/3 is 2 steps and each "/children/0" is 2 more: 2 + 127 * 2 = 256. The "/name" added
    // in the case below is step 257, the first one refused.
    for (int i = 0; i < 127; ++i) deepName += "/children/0";
    // Deep enough that a reader using one stack frame for each level could run out of stack.
    const std::string deepArray = nestedArrays(100000);

    struct Hostile {
        const char* what;
        std::string text;
        // Only the start is compared, which leaves the parser's wording after the place open.
        std::string messageStart;
    };
    // Texts with a NUL are built with their length, because a literal alone would end at the first
    // one; the length must be corrected when such a text is edited. The NUL in {"objects": [ ]}
    // stands 14th of 16 bytes, so column 14. -1e39 fits a double but not a float, so it gets past
    // the parser and is refused with a JSON path, unlike 1e400 above, which is refused by line and
    // column.
    const std::vector<Hostile> cases = {
        {"objects nested past the limit", withProbes(deepChildren), deepName + "/name: nested deeper than 256 levels"},
        {"a value nested a hundred thousand deep", probeWith("\"weights\": " + deepArray),
         pastTheDepthLimit("/objects/3/components/1/weights", 5)},
        {"a whole file nested a hundred thousand deep", deepArray, pastTheDepthLimit("", 0)},
        {"nesting never closed", std::string(100000, '['), "line 1, column 100001: syntax error"},
        {"bytes that are not UTF-8", "{\"objects\": [{\"name\": \"\xff\xfe\"}]}", "line 1, column 24: syntax error"},
        {"a NUL byte", std::string("{\"objects\": [\0]}", 16), "line 1, column 14: a NUL character"},
        {"a NUL byte after the document", std::string("{\"objects\": []}\0{", 17), "line 1, column 16: a NUL character"},
        {"a NUL byte inside a name", std::string("{\"objects\": [{\"name\": \"a\0b\"}]}", 30),
         "line 1, column 25: a NUL character"},
        {"a NUL byte for white space", std::string("{\"objects\":\0[]}", 15), "line 1, column 12: a NUL character"},
        {"NaN written bare", probeWith("\"speed\": NaN"), "line 6, column"},
        {"NaN as a string", probeWith("\"speed\": \"NaN\""),
         "/objects/3/components/1/speed: expected a number, got \"NaN\""},
        {"Infinity in a vector", withProbes(R"({"name": "D", "position": [-1e39, 0, 0]})"),
         "/objects/3/position/0: number out of range: -1e+39"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string message = refusedMessage(c.text);
        // Cut to 300 characters, since a path hundreds of steps long would swamp the output.
        EXPECT_EQ(message.substr(0, c.messageStart.size()), c.messageStart) << message.substr(0, 300);
        g_steps.clear();
    }
}

// A call's argument is copied by walking it: one nested beyond reason is refused by its depth
// alone, before anything is built, wherever in the file it sits.
TEST_F(SceneErrors, ArgumentsNestedPastTheLimitAreRefusedBeforeTheyAreCopied) {
    // Puts the argument at /objects/3/components/1/onHit/0/arg, 7 steps down. With 250 arrays the
    // innermost is at step 7 + 249 = 256 and passes the depth check; one more makes 257.
    auto eventArg = [](const std::string& arg) {
        return probeWith(R"("onHit": [{"target": "A", "call": "SceneErrProbe.Hit", "arg": )" + arg + "}]");
    };
    // The same call made from a timeline, where the argument is 6 steps down, so here 251 arrays
    // still fit: 6 + 250 = 256.
    auto timelineArg = [](const std::string& arg) {
        return R"({"assets": {"timelines": {"intro": {"tracks": [{"at": 1, "target": "Lamp", "call": "SceneErrProbe.Hit", "arg": )" +
               arg + R"(}]}}}, "objects": [{"name": "Lamp", "components": [{"type": "SceneErrProbe"}]}]})";
    };
    // The event's argument sits inside 7 arrays and objects, the timeline call's inside 6.
    const std::vector<BadFile> cases = {
        {"event argument ten thousand deep", eventArg(nestedArrays(10000)),
         pastTheDepthLimit("/objects/3/components/1/onHit/0/arg", 7)},
        {"event argument one past the limit", eventArg(nestedArrays(251)),
         pastTheDepthLimit("/objects/3/components/1/onHit/0/arg", 7)},
        {"event argument at the limit", eventArg(nestedArrays(250)),
         "/objects/3/components/1/onHit/0/arg: SceneErrProbe.Hit does not take an array"},
        {"event argument an object ten thousand deep", eventArg([] {
             // Grown from the inside out: 1, then {"a": 1}, then {"a": {"a": 1}}. It shows that
             // depth is counted through objects as well as arrays.
             std::string deep = "1";
             for (int i = 0; i < 10000; ++i) deep = "{\"a\": " + deep + "}";
             return deep;
         }()),
         [] {
             // As pastTheDepthLimit, but through keys and not elements: the 7 steps of the path
             // plus 250 times "/a" make 257.
             std::string path = "/objects/3/components/1/onHit/0/arg";
             for (int i = 7; i < 257; ++i) path += "/a";
             return path + ": nested deeper than 256 levels";
         }()},
        {"timeline call argument ten thousand deep", timelineArg(nestedArrays(10000)),
         pastTheDepthLimit("/assets/timelines/intro/tracks/0/arg", 6)},
        {"timeline call argument at the limit", timelineArg(nestedArrays(251)),
         "/assets/timelines/intro/tracks/0/arg: SceneErrProbe.Hit does not take an array"},
    };
    // The cases at the limit are refused too, but because Hit takes no argument. That different
    // message is the proof that the depth check let them through.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refusedMessage(c.text), c.message);
        g_steps.clear();
    }
}

// Which of two values a reader takes for a key written twice is not something a level designer
// can see: the file is refused at the second one, and nothing of it is made.
TEST_F(SceneErrors, AKeyWrittenTwiceIsRefusedAtItsSecondPlace) {
    // Twenty keys before the repeat: past the few compared one by one.
    std::string manyKeys;
    // Gives k0 to k19, which are not fields of the probe. The repeat must be reported even so,
    // which means repeated keys are looked for before field names are judged.
    for (int i = 0; i < 20; ++i) manyKeys += ", \"k" + std::to_string(i) + "\": " + std::to_string(i);
    // Several first values are wrong in themselves: a scene name of 5, an object name with a
    // slash, a target that does not exist. The expected message is still the repeated key, so it
    // takes precedence over faults that stand earlier in the text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"objects": [{"name": "D", "components": [{"type": "SceneErrProbe")" + manyKeys + R"(, "k3": 1}]}]})",
         "/objects/0/components/0/k3"},
        {R"({"objects": [{"name": "D", "components": [{"type": "SceneErrProbe")" + manyKeys +
             R"(, "onHit": [{"target": "D", "call": "SceneErrProbe.Hit", "target": "D"}]}]}]})",
         "/objects/0/components/0/onHit/0/target"},
        {R"({"name": 5, "name": "Twice", "objects": []})", "/name"},
        {R"({"templates": {"T": {"name": "x"}, "T": {"name": "y"}}, "objects": []})", "/templates/T"},
        {R"({"objects": [{"name": "A"}, {"name": "Bad/Name", "name": "D"}]})", "/objects/1/name"},
        {R"({"objects": [{"name": "D", "components": [{"type": "SceneErrProbe", "speed": 2, "speed": 3}]}]})",
         "/objects/0/components/0/speed"},
        {R"({"objects": [{"name": "D", "components": [{"type": "SceneErrProbe",
             "onHit": [{"target": "Ghost", "target": "D", "call": "SceneErrProbe.Hit"}]}]}]})",
         "/objects/0/components/0/onHit/0/target"},
    };
    int probesBefore = g_liveProbes;
    for (const auto& [text, at] : cases) {
        SCOPED_TRACE(text);
        // refusedMessage also compares the load with the check, so both have to put the repeat
        // first.
        EXPECT_EQ(refusedMessage(text), at + ": the key is written twice in one object");
        EXPECT_EQ(g_liveProbes, probesBefore);
        EXPECT_TRUE(g_steps.empty());
    }
}

// Each limit refused one past it, with the place: the text is not kept, nor the list walked on.
TEST_F(SceneErrors, ValuesPastTheLimitsAreRefusedWithTheirPlace) {
    auto objectsWith = [](const std::string& name) { return R"({"objects": [{"name": )" + name + "}]}"; };
    // A text of exactly the allowed length; the case adds one more character to go past it.
    std::string atLimit(eng::kMaxJsonStringBytes, 'n');
    // Only the end of the message is compared, so whatever stands before the path is left open.
    EXPECT_TRUE(refusedMessage(objectsWith("\"" + atLimit + "n\"")).ends_with(
        "/objects/0/name: a text longer than 1 MiB"));

    // Starts with one element and adds as many as the limit allows, which makes one too many. The
    // closing bracket comes with the rest of the text below. The elements are plain zeros and not
    // [time, value] keys, so the expected message also shows that the length is refused before the
    // first key is judged.
    std::string elements = "[0";
    for (size_t i = 1; i <= eng::kMaxJsonArrayLength; ++i) elements += ",0";
    EXPECT_TRUE(refusedMessage(R"({"objects": [], "assets": {"curves": {"c": )" + elements + "]}}}")
                    .ends_with("/assets/curves/c: more than 1,000,000 elements"));

    // Too large to read: a sparse file costs nothing to make.
    std::string path = write("Huge", "{}");
    // One byte past the limit: 64 MiB is 67,108,864 bytes, and the message gives 67,108,865. Only
    // the check is run on this file.
    std::filesystem::resize_file(path, eng::kMaxJsonFileBytes + 1);
    EXPECT_EQ(eng::checkSceneFile(path),
              std::vector<std::string>{path + ": larger than 64 MiB (67,108,865 bytes)"});
}

// JSON that not every reader takes as written, which scene files always could hold.
TEST_F(SceneErrors, AByteOrderMarkAndIntegersPast64BitsStillLoad) {
    // The first three bytes are the UTF-8 byte order mark. The speed is too large for an unsigned
    // 64-bit integer, and the weight is one below the smallest signed one, so neither can be held
    // as an integer on its way to a float.
    write("Marked",
          "\xef\xbb\xbf"
          R"({"objects": [{"name": "D", "layer": 1,
        "components": [{"type": "SceneErrProbe", "speed": 99999999999999999999, "weights": [-9223372036854775809]}]}]})");
    ASSERT_TRUE(scenes().load("Marked")) << scenes().lastError();
    engine.flushEndOfFrame();
    eng::GameObject* d = engine.find("D");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->layer(), 1);
    auto* probe = d->getComponent<SceneErrProbe>();
    ASSERT_NE(probe, nullptr);
    // Twenty nines have no exact float; the nearest one is the same as for 1e20.
    EXPECT_FLOAT_EQ(probe->speed, 1e20f);
    ASSERT_EQ(probe->weights.size(), 1u);
    // A float cannot tell this from -2^63, about -9.223372e18, so the one below the integer range
    // is lost in rounding.
    EXPECT_FLOAT_EQ(probe->weights[0], -9.223372e18f);
}

TEST_F(SceneErrors, CheckGathersEveryFaultInFileOrder) {
    // Faults are mixed with things that must not be reported. B's peer finds the probe on A
    // although A has faults of its own, and clip:bark is found although its length is wrong, so
    // one mistake does not bring up others that merely refer to it.
    std::string path = write("Many", R"({
        "extra": 1,
        "assets": {"clips": {"bark": {"length": "long"}}},
        "objects": [
            {"name": "A", "layer": 40, "components": [
                {"type": "Nope", "speed": 1},
                {"type": "SceneErrProbe", "sped": 1, "speed": "x", "target": "Ghost", "count": 3}
            ]},
            {"tag": "Lost", "components": [{"type": "Nope"}]},
            {"name": "B", "components": [{"type": "SceneErrProbe", "peer": "A", "clip": "clip:bark"}]}
        ]})");
    // Keeper's probe is in this count, and the check must bring it back to the same number after
    // making probes of its own.
    int probesBefore = g_liveProbes;
    auto faults = eng::checkSceneFile(path);
    // The order has two rounds. Keys, types and names come first, through to /objects/1; the
    // values of component fields follow, which is why /objects/0/components/1/speed stands after
    // /objects/1. Some things are passed over: the speed beside the unknown type Nope, and the
    // components of the object that has no name.
    std::vector<std::string> expected = {
        path + ": /extra: unknown key \"extra\"",
        path + ": /assets/clips/bark/length: expected a number, got \"long\"",
        path + ": /objects/0/layer: expected a layer 0..31, got 40",
        path + ": /objects/0/components/0/type: unknown component type \"Nope\"",
        path + ": /objects/0/components/1/sped: SceneErrProbe has no field \"sped\"",
        path + ": /objects/1: missing \"name\"",
        path + ": /objects/0/components/1/speed: expected a number, got \"x\"",
        path + ": /objects/0/components/1/target: no object at path \"Ghost\"",
    };
    EXPECT_EQ(faults, expected);
    EXPECT_EQ(g_liveProbes, probesBefore);
    // The check makes objects but does not run their hooks.
    EXPECT_TRUE(g_steps.empty());
    // The check ran on an engine of its own.
    EXPECT_EQ(&eng::Engine::current(), &engine);
    // The live scene is still the one from SetUp, untouched by the file that was checked.
    EXPECT_NE(engine.find("Keeper"), nullptr);
}

TEST_F(SceneErrors, CheckOfAGoodFileOrAMissingOne) {
    // A good file gives an empty list. A path that cannot be read as a file gives one entry in the
    // usual "path: reason" form, so callers can treat it like a fault in the content.
    EXPECT_EQ(eng::checkSceneFile(dir + "/Good.json"), std::vector<std::string>{});
    EXPECT_EQ(eng::checkSceneFile(dir + "/Absent.json"), std::vector<std::string>{dir + "/Absent.json: no such file"});
    EXPECT_EQ(eng::checkSceneFile(dir), std::vector<std::string>{dir + ": not a regular file"});
    // Reading either would never end.
    EXPECT_EQ(eng::checkSceneFile("/dev/zero"), std::vector<std::string>{"/dev/zero: not a regular file"});
}

}  // namespace
