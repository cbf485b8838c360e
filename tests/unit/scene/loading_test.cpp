// Loading scenes by name: the lifecycle at load, when the swap happens, asynchronous progress,
// failed loads, and where scenes are looked up.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::json;
// The steps below append a line here from each of their hooks, and the tests compare the whole
// vector, so a missing, extra or reordered call fails. Scenes come from inline JSON through add()
// or from files made by write(); loadNow() asks for a scene and flushes the end of the frame,
// which is when the swap happens. Being global, the log survives from test to test, so SetUp()
// empties it, and tests clear it again to keep the first load out of a comparison.
std::vector<std::string> g_events;

// Records its steps as "step Path#index" (index: its place among the object's components).
class SceneLoadStep : public eng::Component {
    ENG_COMPONENT(SceneLoadStep)
public:
    // The index is found by comparing the object's component pointers with this, so components of
    // other types count too: the second component on A is "A#1" whatever stands before it.
    std::string label() const {
        const auto& all = gameObject().components();
        size_t i = 0;
        while (i < all.size() && all[i].get() != this) ++i;
        return eng::pathOf(&gameObject()) + "#" + std::to_string(i);
    }
    // The order here shows in the expected logs: the create line first, then the lookup's result,
    // and hiding last, so whatever setActive(false) sets off is logged after the creation.
    void onCreate() {
        g_events.push_back("create " + label());
        if (!lookFor.empty()) g_events.push_back(lookFor + (engine().find(lookFor) ? " found" : " missing"));
        if (hideOnCreate) gameObject().setActive(false);
    }
    void onActivate() { g_events.push_back("activate " + label()); }
    void onDeactivate() { g_events.push_back("deactivate " + label()); }
    void onDestroy() { g_events.push_back("destroy " + label()); }
    void onTick() {
        // Logged only on request, or each frame a test runs would add lines to its expected list.
        if (ticks) g_events.push_back("tick " + label());
        if (!loadOnTick.empty()) {
            engine().service<eng::SceneManager>().load(loadOnTick);
            // Reaching this line with the component still alive shows that load() only queues the
            // swap.
            g_events.push_back("asked for " + loadOnTick);
            // Makes the request a one-off; a later tick of this component would ask again.
            loadOnTick.clear();
        }
    }

    bool hideOnCreate = false;
    bool ticks = false;
    std::string lookFor;
    std::string loadOnTick;
};

// Scene JSON can set only what is named in a table like this; an unknown key makes the load fail.
ENG_DESCRIBE(SceneLoadStep, t) {
    t.field("hideOnCreate", &SceneLoadStep::hideOnCreate);
    t.field("ticks", &SceneLoadStep::ticks);
    t.field("lookFor", &SceneLoadStep::lookFor);
    t.field("loadOnTick", &SceneLoadStep::loadOnTick);
}

// What a loading screen's routine sees: the progress each frame until the load is done.
std::vector<float> g_seen;
class SceneLoadWatcher : public eng::Component {
    ENG_COMPONENT(SceneLoadWatcher)
public:
    void onStart() { startRoutine(watch()); }
    // Samples before it waits, so the first value is read in the very frame the load is asked for.
    // Values are taken only while the load isn't done, so the final 1 is not recorded. The scene
    // must be one that loads: a failed operation stays not done, and the loop has no other way
    // out.
    eng::Routine watch() {
        auto op = engine().service<eng::SceneManager>().loadAsync(scene);
        while (!op->isDone()) {
            g_seen.push_back(op->progress());
            co_await eng::nextFrame();
        }
    }
    std::string scene;
};

ENG_DESCRIBE(SceneLoadWatcher, t) { t.field("scene", &SceneLoadWatcher::scene); }

// Points the scene manager at a temporary folder; each test then supplies its own scenes. dir is
// kept because write() and the expected error texts build paths from it.
class SceneLoading : public puppy_test::EngineTest {
protected:
    void SetUp() override {
        dir = tempDir().path().string();
        scenes().setSceneDir(dir);
        g_events.clear();
        g_seen.clear();
    }

    eng::SceneManager& scenes() { return engine.service<eng::SceneManager>(); }
    void add(const std::string& name, const char* scene) {
        // The last argument is the source name that errors begin with, as in "loading.json:
        // /scenes/Broken/objects/1/name: ...".
        scenes().addOverride(name, json::parse(scene), "loading.json");
    }
    // load() reads and checks the scene at once but leaves the swap to the flush. ASSERT_TRUE
    // returns from this helper only: after a refused load the flush is skipped, while the calling
    // test runs on to its own checks.
    void loadNow(const std::string& name) {
        ASSERT_TRUE(scenes().load(name)) << scenes().lastError();
        engine.flushEndOfFrame();
    }
    std::string write(const std::string& name, const std::string& text) {
        std::string path = dir + "/" + name + ".json";
        // The unnamed stream is destroyed at the end of the statement, which closes the file, so a
        // load right after it sees the whole text. Writing a name again replaces the old content.
        std::ofstream(path) << text;
        return path;
    }

    std::string dir;
};

TEST_F(SceneLoading, EachObjectDepthFirstGetsCreationThenActivationBeforeTheNext) {
    add("Order", R"({"objects": [
        {"name": "A", "components": [{"type": "SceneLoadStep"}, {"type": "SceneLoadStep"}],
         "children": [{"name": "B", "components": [{"type": "SceneLoadStep"}]}, {"name": "Off", "active": false,
                       "components": [{"type": "SceneLoadStep"}]}]},
        {"name": "C", "components": [{"type": "SceneLoadStep", "enabled": false}, {"type": "SceneLoadStep"}]}
    ]})");
    loadNow("Order");
    // "Off" leaves no line at all, because an inactive object postpones even creation. C#0 is
    // merely disabled, so it is created but not activated.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"create A#0", "activate A#0", "create A#1", "activate A#1", "create A/B#0",
                                        "activate A/B#0", "create C#0", "create C#1", "activate C#1"}));
}

TEST_F(SceneLoading, ACreationStepThatHidesItsObjectSkipsThatObjectsActivation) {
    add("Hide", R"({"objects": [
        {"name": "H", "components": [{"type": "SceneLoadStep", "hideOnCreate": true}, {"type": "SceneLoadStep"}],
         "children": [{"name": "K", "components": [{"type": "SceneLoadStep"}]}]},
        {"name": "N", "components": [{"type": "SceneLoadStep"}]}
    ]})");
    loadNow("Hide");
    // H#0 was created while H was still active and hid it there, so its activation, the second
    // component and the child K are all left waiting. The sibling N goes ahead as usual.
    EXPECT_EQ(g_events, (std::vector<std::string>{"create H#0", "create N#0", "activate N#0"}));
    EXPECT_FALSE(engine.find("H")->activeSelf());

    // Shown later, the rest catches up; the first component is not created twice.
    g_events.clear();
    // No frame or flush runs before the next check, so the outstanding steps have to happen inside
    // setActive() itself.
    engine.find("H")->setActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"activate H#0", "create H#1", "activate H#1", "create H/K#0",
                                                  "activate H/K#0"}));
}

TEST_F(SceneLoading, CreationStepsFindObjectsThatComeLaterInTheScene) {
    add("Find", R"({"objects": [
        {"name": "First", "components": [{"type": "SceneLoadStep", "lookFor": "Last/Leaf"}]},
        {"name": "Last", "children": [{"name": "Leaf"}]}
    ]})");
    // First is created before Last has its turn, yet finds Last's child: the whole object tree has
    // to stand before the first creation step runs. Building and running objects one by one would
    // log "Last/Leaf missing".
    loadNow("Find");
    EXPECT_EQ(g_events, (std::vector<std::string>{"create First#0", "Last/Leaf found", "activate First#0"}));
}

// Old#0 asks for the load in its tick and Old#1 only logs that it still ticks afterwards. Teardown
// goes in two passes: both components are deactivated before the first is destroyed.
TEST_F(SceneLoading, TheNewSceneReplacesTheOldAtTheEndOfTheFrame) {
    add("First", R"({"objects": [{"name": "Old", "components": [{"type": "SceneLoadStep", "loadOnTick": "Second"},
                                                               {"type": "SceneLoadStep", "ticks": true}]}]})");
    add("Second", R"({"objects": [{"name": "New", "components": [{"type": "SceneLoadStep"}]}]})");
    loadNow("First");
    g_events.clear();
    engine.runFrame(0.02f);
    // The old scene runs the rest of its frame; then it goes, then the new one comes.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"asked for Second", "tick Old#1", "deactivate Old#0", "deactivate Old#1",
                                        "destroy Old#0", "destroy Old#1", "create New#0", "activate New#0"}));
    EXPECT_EQ(scenes().currentName(), "Second");
    EXPECT_EQ(scenes().loads(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(engine.find("Old"), nullptr);
}

TEST_F(SceneLoading, BetweenFramesTheLoadWaitsForTheEndOfFrameFlush) {
    add("First", R"({"objects": [{"name": "Loader", "components": [{"type": "SceneLoader"}]}]})");
    add("Second", R"({"objects": [{"name": "New"}]})");
    loadNow("First");
    // Kept as the base type, since the operation is reached by its name and not through a C++
    // method of the loader.
    eng::Component* loader = engine.find("Loader")->getComponent<eng::SceneLoader>();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(eng::callOperation(*loader, "LoadScene", "Second"));
    EXPECT_EQ(scenes().currentName(), "First");  // the caller's own object is still there
    // The loader's scene goes here, so its pointer must not be used past this line.
    engine.flushEndOfFrame();
    EXPECT_EQ(scenes().currentName(), "Second");
    EXPECT_NE(engine.find("New"), nullptr);
}

TEST_F(SceneLoading, AsyncProgressRisesHoldsAtNineTenthsThenIsDoneAsTheSceneIsReplaced) {
    add("Next", R"({"objects": [{"name": "There"}]})");
    // The second pass stops game time. The same readings are expected, so progress must not depend
    // on scaled time.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE("time scale " + std::to_string(scale));
        // Loading "Here" again in each pass brings a new watcher, whose onStart() begins a new
        // routine.
        add("Here",
            R"({"objects": [{"name": "Screen", "components": [{"type": "SceneLoadWatcher", "scene": "Next"}]}]})");
        loadNow("Here");
        engine.setTimeScale(scale);
        g_seen.clear();
        bool replaced = false;
        int frames = 0;
        // The limit of 20 turns a swap that never comes into a failed assertion rather than an
        // endless loop.
        while (!replaced && frames < 20) {
            engine.runFrame(0.02f);
            ++frames;
            replaced = scenes().currentName() == "Next";
        }
        ASSERT_TRUE(replaced);
        // The routine starts the load in the first frame and reads the progress once a frame.
        EXPECT_EQ(g_seen, (std::vector<float>{0, 0.45f, 0.9f, 0.9f}));
        // Four frames give four readings: 0, 0.45, 0.9 and 0.9 again in the frame that ends with
        // the swap. A load asked for between frames, as in the next test, takes three.
        EXPECT_EQ(frames, 4);
        EXPECT_NE(engine.find("There"), nullptr);
    }
}

TEST_F(SceneLoading, AsyncLoadReportsDoneExactlyWhenTheSceneIsReplaced) {
    add("Here", R"({"objects": [{"name": "Screen"}]})");
    add("Next", R"({"objects": [{"name": "There"}]})");
    loadNow("Here");
    engine.setTimeScale(0);
    // Held by the test and not by a component of the old scene, so it can still be read after the
    // swap.
    auto op = scenes().loadAsync("Next");
    ASSERT_FALSE(op->failed());
    std::vector<float> progress{op->progress()};
    while (!op->isDone() && progress.size() < 20) {
        // Checked on each round while the load isn't done, so a swap ahead of the done flag fails
        // here.
        EXPECT_EQ(scenes().currentName(), "Here");
        engine.runFrame(0.02f);
        progress.push_back(op->progress());
    }
    // One reading before the first frame and one after each of three frames; the last, 1, comes
    // with the swap.
    EXPECT_EQ(progress, (std::vector<float>{0, 0.45f, 0.9f, 1}));
    EXPECT_EQ(scenes().currentName(), "Next");
    EXPECT_EQ(scenes().loads(), (std::vector<std::string>{"Here", "Next"}));
}

TEST_F(SceneLoading, AFailedLoadKeepsTheCurrentScene) {
    add("Here", R"({"objects": [{"name": "Stay", "components": [{"type": "SceneLoadStep"}]}]})");
    add("Broken", R"({"objects": [{"name": "Part", "components": [{"type": "SceneLoadStep"}]}, {"name": 3}]})");
    loadNow("Here");
    g_events.clear();
    struct Attempt {
        std::string name, error;
    };
    // An unknown name, a name with a path in it, and a scene whose second object is malformed.
    // "../Here" does not match the override "Here"; it is looked up exactly as given.
    const std::vector<Attempt> attempts = {
        {"Nowhere", "no scene named \"Nowhere\" (no file " + dir + "/Nowhere.json)"},
        {"../Here", "no scene named \"../Here\" (no file " + dir + "/../Here.json)"},
        {"Broken", "loading.json: /scenes/Broken/objects/1/name: expected a string, got 3"},
    };
    // The attempts share one engine, so each also shows that the one before left nothing behind.
    for (const auto& a : attempts) {
        SCOPED_TRACE(a.name);
        EXPECT_FALSE(scenes().load(a.name));
        EXPECT_EQ(scenes().lastError(), a.error);
        // Reads the newest log line, so nothing else may log between load() and this check.
        EXPECT_EQ(engine.log().lines().back().text, a.error);
        EXPECT_EQ(engine.log().lines().back().level, eng::LogLevel::Error);
        auto op = scenes().loadAsync(a.name);
        EXPECT_TRUE(op->failed());
        // Five frames are more than a good load needs here, so a swap that was only late would
        // show up below.
        for (int i = 0; i < 5; ++i) engine.runFrame(0.02f);
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(scenes().currentName(), "Here");
        EXPECT_NE(engine.find("Stay"), nullptr);
        EXPECT_EQ(engine.roots().size(), 1u);
    }
    // Covers both scenes: Stay was not deactivated, and Part, though valid and ahead of the bad
    // object, never ran a step.
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(scenes().loads(), std::vector<std::string>{"Here"});
}

TEST_F(SceneLoading, ScenesAreFoundInOverridesFirstThenInTheSceneFolder) {
    write("Level Selection", R"({"objects": [{"name": "FromFolder"}]})");
    write("Main Menu", R"({"name": "MainMenu", "objects": [{"name": "Menu"}]})");
    std::string elsewhere = dir + "/elsewhere.json";
    std::ofstream(elsewhere) << R"({"objects": [{"name": "FromOverrideFile"}]})";

    loadNow("Level Selection");
    EXPECT_EQ(scenes().currentName(), "Level Selection");  // the file's stem
    EXPECT_NE(engine.find("FromFolder"), nullptr);
    loadNow("Main Menu");
    EXPECT_EQ(scenes().currentName(), "MainMenu");

    // The folder still has a "Main Menu" file, so the next load shows that the override is tried
    // first.
    scenes().addOverrideFile("Main Menu", elsewhere);
    loadNow("Main Menu");
    EXPECT_NE(engine.find("FromOverrideFile"), nullptr);
    EXPECT_EQ(scenes().currentName(), "Main Menu");  // an override is named after its load name

    add("Level Selection", R"({"objects": [{"name": "Inline"}]})");
    loadNow("Level Selection");
    EXPECT_NE(engine.find("Inline"), nullptr);
    // loads() keeps the name asked for: "Main Menu" appears twice, although the first of the two
    // called itself "MainMenu".
    EXPECT_EQ(scenes().loads(),
              (std::vector<std::string>{"Level Selection", "Main Menu", "Main Menu", "Level Selection"}));

    // The override was registered and loaded before this rewrite, yet the next load meets the new
    // text: the file is read at each load. Its error path starts at /objects, where an inline
    // override has /scenes/<name> in front.
    std::ofstream(elsewhere) << R"({"objects": [{"name": "A", "layer": "x"}]})";
    EXPECT_FALSE(scenes().load("Main Menu"));
    EXPECT_EQ(scenes().lastError(), elsewhere + ": /objects/0/layer: expected an integer, got \"x\"");
}

// An alias loads another scene under its own name; the alias's own scene, where there is one,
// comes first, and an alias never leads on to another.
TEST_F(SceneLoading, AnAliasLoadsItsSceneUnderItsOwnName) {
    // The static runs the registrations once per process, so repeating the test doesn't add the
    // same aliases again.
    static const bool registered = eng::addSceneAlias("Front Door", "Door") &&
                                   eng::addSceneAlias("Porch", "Front Door") &&
                                   eng::addSceneAlias("Back Door", "NoSuchScene");
    ASSERT_TRUE(registered);
    write("Door", R"({"name": "Door", "objects": [{"name": "FromDoorFile"}]})");

    loadNow("Front Door");
    EXPECT_NE(engine.find("FromDoorFile"), nullptr);
    EXPECT_EQ(scenes().currentName(), "Front Door");

    // "Porch" leads to "Front Door", which is itself only an alias at this point. The search stops
    // there, and the error names the alias's target, not the name asked for.
    EXPECT_FALSE(scenes().load("Porch"));
    EXPECT_EQ(scenes().lastError(), "no scene named \"Front Door\" (no file " + dir + "/Front Door.json)");
    EXPECT_FALSE(scenes().load("Back Door"));
    EXPECT_EQ(scenes().lastError(), "no scene named \"NoSuchScene\" (no file " + dir + "/NoSuchScene.json)");

    // From here each step adds a source that beats the last: the target's override over its file,
    // then the alias's own file, then the alias's own override.
    add("Door", R"({"objects": [{"name": "FromDoorOverride"}]})");
    loadNow("Front Door");
    EXPECT_NE(engine.find("FromDoorOverride"), nullptr);

    write("Front Door", R"({"objects": [{"name": "FromItsOwnFile"}]})");
    loadNow("Front Door");
    EXPECT_NE(engine.find("FromItsOwnFile"), nullptr);
    add("Front Door", R"({"objects": [{"name": "FromItsOwnOverride"}]})");
    loadNow("Front Door");
    EXPECT_NE(engine.find("FromItsOwnOverride"), nullptr);
    // The refused "Porch" and "Back Door" are not entered, and each successful load is listed
    // under the alias.
    EXPECT_EQ(scenes().loads(), (std::vector<std::string>{"Front Door", "Front Door", "Front Door", "Front Door"}));
}

TEST_F(SceneLoading, TheOldScenesTemplatesGoWithIt) {
    add("WithTemplate", R"({"templates": {"Spark": {"components": [{"type": "SceneLoadStep"}]}}, "objects": []})");
    add("Plain", R"({"objects": []})");
    loadNow("WithTemplate");
    // A Ref turns false once its object is gone, which a raw pointer could not show after the
    // second load.
    eng::Ref<eng::GameObject> proto = engine.scene().templates.at("Spark");
    ASSERT_TRUE(proto);
    loadNow("Plain");
    EXPECT_FALSE(proto);
    EXPECT_TRUE(engine.scene().templates.empty());
    EXPECT_TRUE(g_events.empty());  // a prototype never ran a step, not even its destruction
}

}  // namespace
