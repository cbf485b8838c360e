// A recorded session replays to where it ended: the player's input, clicks and drags over the
// frames, with the seed and the store it started on.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Recorder.h"
#include "app/ScenarioRun.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEvent.h"
#include "tests/unit/support/Fixture.h"

namespace {

using ojson = nlohmann::ordered_json;

// Walks with the axes, faster while Shift is held, hops on each press of Space; starts at a
// random offset, so that the seed matters too.
class RecWalker : public eng::Component {
    ENG_COMPONENT(RecWalker)
    void onStart() { node().setPosition({engine().random().range(0.0f, 1.0f), 0, 0}); }
    // The step is per frame and not scaled by the frame's length, so where the walker ends depends
    // on how many frames each input was held. With Shift down, an axis sum of -0.5 moves it by
    // -0.1 a frame.
    void onTick() {
        eng::Input& in = engine().input();
        float speed = in.key("LeftShift") ? 0.2f : 0.1f;
        // Stick and keyboard values are added, so a replay that sent an axis to the wrong source
        // would still move the walker alike. The test of the file's contents is what tells the
        // sources apart.
        float h = in.stickAxis("Horizontal") + in.keyboardAxis("Horizontal");
        float v = in.stickAxis("Vertical") + in.keyboardAxis("Vertical");
        eng::Vec3 p = node().position();
        node().setPosition({p.x + h * speed, p.y + (in.keyDown("Space") ? 1.0f : 0.0f), p.z + v * speed});
    }
};
ENG_DESCRIBE(RecWalker, t) {}

// Adds to whatever count the store already holds. The session starts at 2 and clicks once, so a
// replay reaches 3 only if it was given both the starting store and the click.
class RecCounter : public eng::Component {
    ENG_COMPONENT(RecCounter)
    void Count() { engine().store().setInt("Clicks", engine().store().getInt("Clicks") + 1); }
};
// The button in the scene below calls this operation by its text name, "RecCounter.Count", so the
// two have to stay in step.
ENG_DESCRIBE(RecCounter, t) { t.op("Count", &RecCounter::Count); }

// A drag item that follows the pointer and a slot that remembers what was dropped on it.
class RecDraggable : public eng::Component {
    ENG_COMPONENT(RecDraggable)
    void onDrag(const eng::PointerEvent& e) {
        eng::Vec3 p = node().position();
        node().setPosition({p.x + e.delta.x, p.y + e.delta.y, p.z});
    }
    // Reads the dragged object without a check, so a Drop event must carry one.
    void onDrop(const eng::PointerEvent& e) { engine().store().setString("Dropped", e.dragged->name()); }
};
ENG_DESCRIBE(RecDraggable, t) {}

// The tests find objects by the names and paths used here, such as "UI/Bone". Bowl and Mat share a
// component class, so both can be dragged and dropped on; the session drags Bowl and drops it on
// Mat.
const char* kYard = R"({"objects": [
    {"name": "Dog", "tag": "Player", "components": [{"type": "RecWalker"}]},
    {"name": "Counter", "components": [{"type": "RecCounter"}]},
    {"name": "UI", "children": [
        {"name": "Bone", "components": [{"type": "Button", "onClick": [{"target": "Counter", "call": "RecCounter.Count"}]}]},
        {"name": "Bowl", "components": [{"type": "RecDraggable"}]},
        {"name": "Mat", "components": [{"type": "RecDraggable"}]}]}]})";

// Keeps what a replay reports so that a test can judge it afterwards. Lines from unusable() join
// the failures, so a check for no failures also catches a scenario reported that way.
class CountingReport final : public app::Report {
public:
    void stepStarts(size_t) override {}
    void passed() override { ++passes; }
    void failed(const std::string& line) override { failures.push_back(line); }
    void printed(const std::string&) override {}
    void unusable(const std::string& line) override { failures.push_back("unusable: " + line); }
    void frameTimes(const std::vector<double>&) override {}
    void finished() override {}
    int passes = 0;
    std::vector<std::string> failures;
};

// Shared ground for the recorder tests. SetUp writes the scene and fills the store, startSession()
// attaches the recorder and loads the scene, play() gives the input, and replay() runs the saved
// file against a fresh store directory.
class Recording : public puppy_test::EngineTest {
protected:
    void SetUp() override {
        sceneDir = tempDir().file("scenes");
        std::filesystem::create_directories(sceneDir);
        // The stream is a temporary, so the file is closed and complete by the end of this
        // statement.
        std::ofstream(sceneDir + "/Yard.json") << kYard;
        // These are set before the recorder exists, as they stand for the store a session starts
        // on. The saved file must list Clicks as 2 even though the session ends on 3.
        engine.store().setInt("Clicks", 2);
        engine.store().setString("Name", "Rex");
    }
    void startSession() {
        // The recorder comes before the seeding and the load, so it is there from the scene's
        // first moment. The seed told to it must equal the one given to the engine below, or a
        // replay would start the walker at another offset.
        recorder.emplace(engine, app::Recorder::Start{"Yard", 7, kFrame});
        engine.random().seed(7);
        auto& scenes = engine.service<eng::SceneManager>();
        scenes.setSceneDir(sceneDir);
        ASSERT_TRUE(scenes.load("Yard")) << scenes.lastError();
        engine.flushEndOfFrame();
    }
    // Hands one phase of a drag straight to the object at the path, which must exist. The dragged
    // object matters for Drop, whose handler reads its name.
    void drag(const char* path, eng::PointerPhase phase, eng::Vec2 delta = {}, eng::GameObject* dragged = nullptr) {
        eng::PointerEvent e;
        e.delta = delta;
        e.dragged = dragged;
        eng::deliverPointer(*engine.find(path), phase, e);
    }
    // A whole session: every kind of input the player gives.
    void play() {
        eng::Input& in = engine.input();
        frames(3);
        in.setStickAxis("Horizontal", 1);
        frames(5);
        in.press("Space");  // tapped between two frames: still one hop
        in.release("Space");
        frames(2);
        in.press("LeftShift");
        in.setKeyboardAxis("Vertical", -0.5f);
        in.press("D");
        frames(4);
        EXPECT_EQ(eng::clickButton(*engine.find("UI/Bone")), "");
        frames(1);
        in.release("LeftShift");
        in.release("D");
        in.setStickAxis("Horizontal", 0);
        in.press("Space");
        frames(1);
        in.release("Space");
        // Space goes down three times in the session: the tap, the press one frame ago and this
        // one. At 1.0 a hop, the dog ends near y = 3.
        in.press("Space");  // let go and pressed again before the next frame: a hop more
        drag("UI/Bowl", eng::PointerPhase::BeginDrag);
        drag("UI/Bowl", eng::PointerPhase::Drag, {3, 4});
        drag("UI/Mat", eng::PointerPhase::Drop, {}, engine.find("UI/Bowl"));
        frames(3);
    }
    CountingReport replay(const std::string& file) {
        CountingReport report;
        // Each replay on a store of its own, as `puppy scenario` gives each file.
        std::string store = tempDir().file("replay" + std::to_string(++replays_));
        std::filesystem::create_directories(store);
        app::runScenario(file, store, sceneDir, report);
        return report;
    }
    ojson steps(const std::string& file) {
        std::ifstream in(file);
        return ojson::parse(in)["steps"];
    }

    std::string sceneDir;
    // Optional because it is made in startSession(), after the store is filled. As a member of
    // this class it is also destroyed before the members of the base fixture.
    std::optional<app::Recorder> recorder;

private:
    int replays_ = 0;
};

TEST_F(Recording, ASessionReplaysToTheSameDogAndStore) {
    startSession();
    play();
    // The session itself is checked before saving; otherwise a recording of nothing could replay
    // to the same nothing and pass.
    eng::Vec3 dog = engine.find("Dog")->node().position();
    ASSERT_EQ(engine.store().getInt("Clicks"), 3);
    ASSERT_EQ(engine.store().getString("Dropped"), "Bowl");
    ASSERT_GT(dog.y, 2.5f) << "three hops";
    std::string file = tempDir().file("session.json");
    recorder->save(file);

    ojson s = steps(file);
    // The last step holds the checks on the end state, and the steps before it hold the actions.
    const ojson& end = s.back()["expect"];
    EXPECT_EQ(end["scene:name"], "Yard");
    EXPECT_EQ(end["pref:Clicks"], 3);
    EXPECT_EQ(end["pref:Name"], "Rex");
    EXPECT_EQ(end["pref:Dropped"], "Bowl");
    ASSERT_EQ(end["Dog:position"].size(), 3u);
    EXPECT_FLOAT_EQ(end["Dog:position"][1].get<float>(), dog.y);
    EXPECT_FLOAT_EQ(end["Dog:position"][2].get<float>(), dog.z);

    CountingReport report = replay(file);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(report.failures.empty()) << report.failures.front();
    // One pass for each expected value shows that the replay got through all of them, which an
    // empty failure list alone would not.
    EXPECT_EQ(report.passes, int(end.size()));
}

TEST_F(Recording, TheFileHoldsEachActionOnceAtItsFrame) {
    startSession();
    play();
    std::string file = tempDir().file("session.json");
    recorder->save(file);
    std::ifstream in(file);
    ojson j = ojson::parse(in);
    EXPECT_EQ(j["seed"], 7);
    EXPECT_EQ(j["frameTime"], 0.02);
    EXPECT_EQ(j["start"], "Yard");
    EXPECT_EQ(j["prefs"], (ojson{{"Clicks", 2}, {"Name", "Rex"}}));
    ojson actions = j["steps"];
    // Drops the closing step of checks so that the actions alone are compared.
    actions.erase(actions.size() - 1);
    // The order within a frame is the recorder's, not that of the calls: play() presses LeftShift
    // before D, and the file lists D first. Space keeps its true order, press then release for the
    // tap, but release then press where it was let go and pressed again.
    const ojson expected = ojson::parse(R"([
        {"frames": 3}, {"axes": {"Horizontal": 1.0}, "source": "stick"},
        {"frames": 5}, {"press": "Space"}, {"release": "Space"},
        {"frames": 2}, {"axes": {"Vertical": -0.5}, "source": "keyboard"}, {"press": "D"}, {"press": "LeftShift"},
        {"frames": 4}, {"click": "UI/Bone"},
        {"frames": 1}, {"axes": {"Horizontal": 0.0}, "source": "stick"}, {"press": "Space"}, {"release": "D"},
            {"release": "LeftShift"},
        {"frames": 1}, {"release": "Space"}, {"press": "Space"},
            {"drag": "begin", "on": "UI/Bowl"}, {"drag": "move", "on": "UI/Bowl", "delta": [3.0, 4.0]},
            {"drag": "drop", "on": "UI/Mat", "item": "UI/Bowl"},
        {"frames": 3}])");
    EXPECT_EQ(actions, expected) << actions.dump(1);
}

TEST_F(Recording, AReplayMissingAnActionFailsItsChecks) {
    startSession();
    play();
    std::string file = tempDir().file("session.json");
    recorder->save(file);
    std::ifstream in(file);
    ojson j = ojson::parse(in);
    in.close();
    struct Case {
        const char* what;
        ojson without;
    };
    // Each case is a step exactly as it stands in the file. Ordered JSON objects compare equal
    // only with their keys in the same order, so "drag", "on", "item" must follow the file.
    for (const Case& c : {Case{"no click", {{"click", "UI/Bone"}}}, Case{"no first hop", {{"press", "Space"}}},
                          Case{"no drop", {{"drag", "drop"}, {"on", "UI/Mat"}, {"item", "UI/Bowl"}}}}) {
        SCOPED_TRACE(c.what);
        ojson edited = j;
        ojson& s = edited["steps"];
        // Stops at the first match, because the press of Space occurs three times and one missing
        // hop is enough.
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i] == c.without) {
                s.erase(i);
                break;
            }
        // Proves that a step was removed. Without a match the file would stay whole, and its
        // replay would say nothing about a missing action.
        ASSERT_EQ(s.size() + 1, j["steps"].size());
        std::string changed = tempDir().file("edited.json");
        std::ofstream(changed) << edited.dump(1);
        EXPECT_FALSE(replay(changed).failures.empty()) << edited.dump();
    }
    // And a different seed starts the dog elsewhere.
    j["seed"] = 8;
    std::ofstream(tempDir().file("reseeded.json")) << j.dump(1);
    EXPECT_FALSE(replay(tempDir().file("reseeded.json")).failures.empty());
}

TEST_F(Recording, AFrameOfAnotherLengthIsToldOnce) {
    startSession();
    frames(2);
    // Two frames of 0.05 s, so that the second shows whether the message is repeated.
    frames(2, 0.05f);
    int told = 0;
    for (const auto& l : engine.log().lines()) told += l.text.starts_with("recording: a frame of");
    EXPECT_EQ(told, 1) << logText();
}

}  // namespace
