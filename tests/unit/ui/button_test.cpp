/*
 * Drives clickButton over a small UI tree and checks which handlers ran, in what order, and which
 * text comes back when a click is refused. Handlers reach the button by two routes: a JSON call
 * list written to its onClick field, and listeners added from code. Both routes append to the
 * recorder's heard list, so that one vector shows their combined order and anything that ran by
 * mistake. The two fixtures inherit UiScene, so a test starts with its own engine and an empty
 * record. clickButton answers with an empty string when the click goes through and with the reason
 * otherwise.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace {
using namespace eng;

// Stands in for the game components a button's click list calls.
class UiClickRecorder : public Component {
    ENG_COMPONENT(UiClickRecorder)
    std::vector<std::string> heard;
    void Note(std::string what) { heard.push_back(std::move(what)); }
    // Throws on purpose, so that a configured call can fail in the middle of a list; the name
    // passed here comes back in the log as "missing Rigidbody".
    void Break() { throwMissing("Rigidbody"); }
};

// The JSON call lists name these operations as "UiClickRecorder.Note" and "UiClickRecorder.Break",
// so the strings registered here must match them.
ENG_DESCRIBE(UiClickRecorder, t) {
    t.op("Note", &UiClickRecorder::Note);
    t.op("Break", &UiClickRecorder::Break);
}

using Strings = std::vector<std::string>;

// Members through the field tables, as scene files and scenarios reach them.
void set(Component& c, const char* member, const json& value) {
    // Neither the field pointer nor its setter is checked before use, so member must name a field
    // that can be written; "listeners" has no setter, for one.
    c.type().field(member)->set(c, value, sceneResolver());
}
json read(const Component& c, const char* member) { return c.type().read(c, member).value(); }

// UI/Panel/Play carries the button; Recorder hears what its clicks reach.
struct UiScene {
    // The engine creates the objects that the pointers below refer to; they are borrowed and not
    // deleted here.
    Engine engine;
    UiClickRecorder* recorder;
    GameObject* ui;
    GameObject* panel;
    GameObject* play;
    Button* button;

    UiScene() {
        // Turning the echo off does not stop recording: the fault test still searches this log
        // afterwards.
        engine.log().setEcho(false);
        recorder = engine.createObject("Recorder")->addComponent<UiClickRecorder>();
        // The nesting matters: refusal texts spell out the path UI/Panel/Play, and the group cases
        // hang a CanvasGroup on different levels of it.
        ui = engine.createObject("UI");
        panel = engine.createObject("Panel", ui);
        play = engine.createObject("Play", panel);
        button = play->addComponent<Button>();
    }
    void configure(Button& b, const char* calls) { set(b, "onClick", json::parse(calls)); }
    void note(Button& b, std::string what) {
        // The text is copied into the handler, but the recorder is reached through this at click
        // time, so the scene must outlive the click.
        b.addListener([this, what] { recorder->heard.push_back(what); });
    }
};

constexpr const char* kSceneCall = R"([{"target": "Recorder", "call": "UiClickRecorder.Note", "arg": "scene"}])";

class ButtonTest : public ::testing::Test, protected UiScene {};

TEST_F(ButtonTest, ConfiguredCallsRunBeforeRuntimeHandlers) {
    // Handlers added before the scene's calls are configured still run after them.
    note(*button, "code 1");
    configure(*button, R"([
        {"target": "Recorder", "call": "UiClickRecorder.Note", "arg": "scene 1"},
        {"target": "Recorder", "call": "UiClickRecorder.Note", "arg": "scene 2"}])");
    note(*button, "code 2");

    // A refused click would leave the record empty, so the test stops here instead of reporting a
    // confusing order mismatch as well.
    ASSERT_EQ(clickButton(*play), "");
    EXPECT_EQ(recorder->heard, (Strings{"scene 1", "scene 2", "code 1", "code 2"}));
}

TEST_F(ButtonTest, RemovingListenersKeepsConfiguredCalls) {
    configure(*button, kSceneCall);
    note(*button, "old owner");
    note(*button, "old owner again");
    // Counts runtime handlers alone: one call is configured as well, yet the answer is 2.
    EXPECT_EQ(read(*button, "listeners"), 2);

    button->removeAllListeners();
    EXPECT_EQ(read(*button, "listeners"), 0);
    EXPECT_EQ(read(*button, "onClick").size(), 1u);
    ASSERT_EQ(clickButton(*play), "");
    EXPECT_EQ(recorder->heard, (Strings{"scene"}));

    // Rewired, as the triggers and doors do with the shared action buttons.
    note(*button, "new owner");
    ASSERT_EQ(clickButton(*play), "");
    // The record is not cleared between clicks: the first "scene" is from the click above, the
    // other two entries from this one.
    EXPECT_EQ(recorder->heard, (Strings{"scene", "scene", "new owner"}));
}

TEST_F(ButtonTest, FailingEntryDoesNotStopTheRest) {
    GameObject* gone = engine.createObject("Gone");
    // The target gets a working recorder, so its destruction is the sole reason the call to it
    // cannot run.
    gone->addComponent<UiClickRecorder>();
    configure(*button, R"([
        {"target": "Recorder", "call": "UiClickRecorder.Break"},
        {"target": "Gone", "call": "UiClickRecorder.Note", "arg": "from a destroyed target"},
        {"target": "Recorder", "call": "UiClickRecorder.Note", "arg": "after scene faults"}])");
    // Destroyed after the list is configured, so the entry loses its target between configuration
    // and click.
    engine.destroy(gone);
    button->addListener([] { throwMissing("Animator"); });
    note(*button, "after code fault");

    // Three handlers fail, yet the click counts as gone through; the faults show up in the log and
    // not in the returned text.
    ASSERT_EQ(clickButton(*play), "");
    EXPECT_EQ(recorder->heard, (Strings{"after scene faults", "after code fault"}));
    EXPECT_TRUE(engine.log().contains("missing Rigidbody"));
    EXPECT_TRUE(engine.log().contains("missing target object"));
    EXPECT_TRUE(engine.log().contains("Button on UI/Panel/Play: click handler: missing Animator"));
}

TEST_F(ButtonTest, CopyKeepsConfiguredCallsButNotRuntimeHandlers) {
    configure(*button, kSceneCall);
    note(*button, "original's handler");

    GameObject* copy = engine.instantiate(*play, panel);
    auto* copied = copy->getComponent<Button>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(read(*copied, "listeners"), 0);
    // Both buttons report to the same recorder, so a handler carried over to the copy would show
    // up here as "original's handler".
    ASSERT_EQ(clickButton(*copy), "");
    EXPECT_EQ(recorder->heard, (Strings{"scene"}));
    EXPECT_EQ(read(*button, "listeners"), 1);
}

// ---------------------------------------------------------------- what a player can press

struct ClickCase {
    const char* name;
    // Runs after the handlers are attached and just before the click, and changes the one thing
    // the case is about.
    std::function<void(UiScene&)> arrange;
    std::string refusal;  // "" when the click goes through
};

// GoogleTest uses this to show the parameter in its output; otherwise it would fall back on a dump
// of the raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ClickAsPlayerTest : public ::testing::TestWithParam<ClickCase>, protected UiScene {};

TEST_P(ClickAsPlayerTest, RefusesWhatAPlayerCouldNotHit) {
    configure(*button, kSceneCall);
    note(*button, "code");
    // UiScene is a protected base, so this conversion to UiScene& works inside the fixture but not
    // from outside code.
    GetParam().arrange(*this);

    EXPECT_EQ(clickButton(*play), GetParam().refusal);
    if (GetParam().refusal.empty())
        EXPECT_EQ(recorder->heard, (Strings{"scene", "code"}));
    else
        EXPECT_TRUE(recorder->heard.empty()) << "a refused click ran its list";
}

// Adds a new group on each call instead of looking for an existing one, so call it once per
// object.
CanvasGroup& groupOn(GameObject* o) { return *o->addComponent<CanvasGroup>(); }

// Groups sit on the grandparent, the parent and the button's own object, which shows that
// ancestors count and that the refusal names the group's object, not the button. Case names become
// test names through the last argument, so they must be unique and keep to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickAsPlayerTest,
    ::testing::Values(
        ClickCase{"Plain", [](UiScene&) {}, ""},
        ClickCase{"ButtonHidden", [](UiScene& s) { s.play->setActive(false); },
                  "UI/Panel/Play is not active in hierarchy"},
        ClickCase{"ParentHidden", [](UiScene& s) { s.panel->setActive(false); },
                  "UI/Panel/Play is not active in hierarchy"},
        ClickCase{"ButtonDisabled", [](UiScene& s) { set(*s.button, "enabled", false); },
                  "the Button on UI/Panel/Play is disabled"},
        ClickCase{"ButtonDestroyed", [](UiScene& s) { s.engine.destroy(s.button); }, "no Button on UI/Panel/Play"},
        ClickCase{"NotInteractable", [](UiScene& s) { set(*s.button, "interactable", false); },
                  "the Button on UI/Panel/Play is not interactable"},
        ClickCase{"GroupNotInteractable", [](UiScene& s) { set(groupOn(s.ui), "interactable", false); },
                  "the CanvasGroup on UI is not interactable"},
        ClickCase{"GroupLetsHitsThrough", [](UiScene& s) { set(groupOn(s.panel), "blocksRaycasts", false); },
                  "the CanvasGroup on UI/Panel lets pointer hits through"},
        ClickCase{"OwnGroupLetsHitsThrough", [](UiScene& s) { set(groupOn(s.play), "blocksRaycasts", false); },
                  "the CanvasGroup on UI/Panel/Play lets pointer hits through"},
        ClickCase{"DisabledGroupIsIgnored",
                  [](UiScene& s) {
                      // Both flags that would refuse the click are set, so it can only go through
                      // if the disabled group is left out altogether.
                      CanvasGroup& g = groupOn(s.ui);
                      g.interactable = false;
                      g.blocksRaycasts = false;
                      g.setEnabled(false);
                  },
                  ""},
        ClickCase{"TransparentGroupStillTakesClicks", [](UiScene& s) { set(groupOn(s.ui), "alpha", 0); }, ""}),
    [](const ::testing::TestParamInfo<ClickCase>& c) { return std::string(c.param.name); });

// Builds its own engine because UiScene puts a Button in place from the start.
TEST(ClickButton, ObjectWithoutButtonIsRefused) {
    Engine engine;
    engine.log().setEcho(false);
    GameObject* label = engine.createObject("Label");
    EXPECT_EQ(clickButton(*label), "no Button on Label");
}

}  // namespace
