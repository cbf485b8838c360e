#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/speech/Speech.h"
#include "platform/ui/RichText.h"
#include "story/Dialogue.h"
#include "story/DialogueManager.h"
#include "tests/unit/support/Fixture.h"

namespace {

// A manager with its panel and label. Frames are one typing step long (0.04 s), so each frame
// types exactly one text unit.
class DialogueStage : public puppy_test::EngineTest {
protected:
    static constexpr float kStep = 0.04f;

    DialogueStage() {
        panel = engine.createObject("Panel");
        animator = panel->addComponent<eng::Animator>();
        label = engine.createObject("Text", panel)->addComponent<eng::RichText>();
        managerObject = engine.createObject("DialogueManager");
        manager = managerObject->addComponent<DialogueManager>();
        manager->Dialogue = label;
        manager->DialoguePanel = panel;
    }

    // The label after the call and after each following frame, until the typing has ended.
    std::vector<std::string> typed(const std::string& line, int frames) {
        std::vector<std::string> seen;
        manager->LoadDialogueforTimeLine(line);
        seen.push_back(label->text);
        for (int i = 0; i < frames; ++i) {
            engine.runFrame(kStep);
            seen.push_back(label->text);
        }
        return seen;
    }

    size_t errors() {
        size_t n = 0;
        for (const auto& l : engine.log().lines()) n += l.level == eng::LogLevel::Error;
        return n;
    }

    eng::GameObject *panel, *managerObject;
    eng::Animator* animator;
    eng::RichText* label;
    DialogueManager* manager;
};

// One step per UTF-16 unit of the line; the label holds whole characters only, and a byte that
// is not well-formed UTF-8 (which no scene file can carry, but code can) is a unit of its own.
TEST_F(DialogueStage, EachTextUnitIsOneStepAndTheLabelNeverHoldsHalfACharacter) {
    struct Case {
        const char* what;
        std::string line;
        std::vector<std::string> labels;  // after the call, then after each step
    };
    const std::vector<Case> cases = {
        {"ascii", "ab", {"a", "ab", "ab"}},
        {"two- and three-byte characters are one unit each", "é€", {"é", "é€", "é€"}},
        {"a character outside the basic plane is two units", "🐶!", {"🐶", "🐶", "🐶!", "🐶!"}},
        {"only such characters", "🐾🐾", {"🐾", "🐾", "🐾🐾", "🐾🐾", "🐾🐾"}},
        {"a stray byte",
         "a\xFF"
         "b",
         {"a", "a\xFF",
          "a\xFF"
          "b",
          "a\xFF"
          "b"}},
        {"a sequence cut short",
         "\xE2\x82"
         "c",
         {"\xE2", "\xE2\x82",
          "\xE2\x82"
          "c",
          "\xE2\x82"
          "c"}},
        {"an encoded surrogate half", "\xED\xA0\x80", {"\xED", "\xED\xA0", "\xED\xA0\x80", "\xED\xA0\x80"}},
        {"an overlong slash", "\xC0\xAF", {"\xC0", "\xC0\xAF", "\xC0\xAF"}},
        {"a four-byte lead beyond the last plane", "\xF5\x80", {"\xF5", "\xF5\x80", "\xF5\x80"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(typed(c.line, int(c.labels.size()) - 1), c.labels);
        // Nothing more is typed once the line is out.
        label->text = "after";
        engine.runFrame(kStep);
        engine.runFrame(kStep);
        EXPECT_EQ(label->text, "after");
    }
    EXPECT_EQ(errors(), 0u);
}

// Text written into the label between the two units of a wide character stays as it is: the
// second unit adds nothing, rather than half a character.
TEST_F(DialogueStage, TextWrittenBetweenTheUnitsOfAWideCharacterGetsNoHalfOfIt) {
    manager->LoadDialogueforTimeLine("🐶x");
    label->text = "Find the bone.";
    engine.runFrame(kStep);
    EXPECT_EQ(label->text, "Find the bone.");
    engine.runFrame(kStep);
    EXPECT_EQ(label->text, "Find the bone.x");
    engine.runFrame(kStep);
    EXPECT_EQ(label->text, "🐶x");
}

// The line is handed over whole, once, before any of it is typed; an earlier line is not
// silenced, and the synthesizer gets "no voice" on a device without the named one.
TEST_F(DialogueStage, EveryLineIsSpokenOnceWholeAndAtOnce) {
    const auto& spoken = engine.service<eng::Speech>().headless()->recorded();
    manager->LoadDialogue("Find the bone.");
    manager->LoadDialoguetime("Good boy!");
    manager->LoadDialogueforTimeLine("");
    ASSERT_EQ(spoken.size(), 3u);
    EXPECT_EQ(spoken[0].text, "Find the bone.");
    EXPECT_EQ(spoken[1].text, "Good boy!");
    EXPECT_EQ(spoken[2].text, "");
    for (const auto& u : spoken) EXPECT_EQ(u.voice, std::nullopt);
    engine.runFrame(kStep);
    EXPECT_EQ(spoken.size(), 3u);
}

// A label destroyed mid-line stops the typing with one log line, not one per remaining step.
TEST_F(DialogueStage, ALabelGoneMidLineIsOneFault) {
    manager->LoadDialogueforTimeLine("Hello there");
    engine.runFrame(kStep);
    engine.destroy(&label->gameObject());
    for (int i = 0; i < 20; ++i) engine.runFrame(kStep);
    EXPECT_EQ(errors(), 1u);
    EXPECT_TRUE(engine.log().contains("missing Dialogue (the label)"));
}

// The manager gone (the scene unloading): its typing ends with it, and a line object switched
// off afterwards has no manager to close the panel through, and logs nothing.
TEST_F(DialogueStage, WithTheManagerGoneALineObjectSwitchedOffDoesNothing) {
    auto* line = engine.createObject("Line");
    line->setActive(false);
    line->addComponent<Dialogue>()->_Dialogue = "Hello";
    line->setActive(true);
    EXPECT_TRUE(animator->getBool("Open"));
    engine.runFrame(kStep);
    EXPECT_EQ(label->text, "He");

    engine.destroy(managerObject);
    engine.runFrame(kStep);
    line->setActive(false);
    for (int i = 0; i < 200; ++i) engine.runFrame(kStep);
    EXPECT_EQ(label->text, "He");
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
