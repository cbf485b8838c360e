/*
 * Checks how eng::parseMarkup cuts a string into styled runs. Small helpers build the expected
 * runs, and one table compares whole lists, so a wrong split fails as well as a wrong style.
 */
#include <gtest/gtest.h>

#include "platform/uilayout/UiMarkup.h"

namespace {

using eng::TextRun;

// Leaves every style field at its default, which is what text outside the tags must have.
TextRun run(std::string text) {
    TextRun r;
    r.text = std::move(text);
    return r;
}
TextRun bold(std::string text) {
    TextRun r = run(std::move(text));
    r.bold = true;
    return r;
}
// Without a size the field stays unset, which is different from naming a default size.
TextRun tinted(std::string text, glm::vec4 c, std::optional<float> size = std::nullopt) {
    TextRun r = run(std::move(text));
    r.color = c;
    r.size = size;
    return r;
}

TEST(Markup, TagsStyleTheirRunsAndAnythingElseReadsAsWritten) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // The last two hex digits of #00FF0080 are the alpha: 0x80 is 128, so 128 / 255.
    glm::vec4 red(1, 0, 0, 1), half(0, 1, 0, 128.0f / 255);
    for (const Case& c : std::vector<Case>{
             {"plain", {run("plain")}},
             {"", {}},
             {"a <b>bold</b> word", {run("a "), bold("bold"), run(" word")}},
             {"<color=red>R</color>", {tinted("R", red)}},
             {"<color=#00FF0080>G</color>", {tinted("G", half)}},
             {"<size=40><color=\"red\">big</color></size>", {tinted("big", red, 40.0f)}},
             // Nested colours come back in order.
             {"<color=red>a<color=#00ff00>b</color>c</color>",
              {tinted("a", red), tinted("b", {0, 1, 0, 1}), tinted("c", red)}},
             // Not tags: shown as written, never lost.
             {"1 < 2 and 3 > 2", {run("1 < 2 and 3 > 2")}},
             {"<color=nocolour>x</color>", {run("<color=nocolour>x</color>")}},
             {"<size=-3>x", {run("<size=-3>x")}},
             {"<wave>x</wave>", {run("<wave>x</wave>")}},
             {"open <b", {run("open <b")}},
         }) {
        SCOPED_TRACE(c.text);
        // Empty text gives no runs at all, not one empty run.
        EXPECT_EQ(eng::parseMarkup(c.text), c.runs);
    }
}

}  // namespace
