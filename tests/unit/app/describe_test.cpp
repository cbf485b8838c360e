// `puppy describe`: the reference a level designer reads, printed from the engine's own tables.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/unit/app/ProgramFixture.h"

namespace {

using puppy_program_test::Outcome;
using puppy_program_test::ProgramRuns;

// One run of the program: its arguments, and pieces of text its standard output must hold.
struct Described {
    std::vector<std::string> args;
    std::vector<std::string> lines;  // each found in the output
};

TEST(Describe, PrintsEachFieldsTypeDefaultAndRulesAndEachOperationsArgument) {
    // One folder serves all the runs, since each start truncates the output files. This is no
    // Program fixture, so a program that cannot be started shows up as status 127 below.
    ProgramRuns runs;
    const std::vector<Described> cases = {
        {{"describe", "WaitTrigger"},
         {"## WaitTrigger\n", "| `mode` | enumeration: Dog, Ball, Boy | `\"Dog\"` |  |\n",
          "| `actionbtn` | Button | `null` | read-only |\n", "| `Action_Trigger` | bool | `true` |  |\n",
          "| `InvokeFunction` | none |\n"}},
        // Floats as written, checks as what a value must be, arrays of references, overloads.
        {{"describe", "Camera", "PathMover", "TimelineManager"},
         {"| `nearClipPlane` | float | `0.3` |  |\n", "| `speed` | float | `0` | expects a finite speed |\n",
          "| `length` | float | `0` | read-only; property |\n", "| `Fade` | array of CanvasGroup | `[]` |  |\n",
          "| `Custscens` | array of timeline asset | `[]` |  |\n",
          "| `PlayFromTimelines` | enumeration: Level1StartingTimeLine, Level2StartingTimeLine",
          "| `PlayFromTimelines` | int |\n", "Statics: `Instance` (read-only).\n"}},
        {{"describe"}, {"# Component reference\n", "[GameManager](#gamemanager)", "## Splash\n", "## GameObject\n",
                        "| `SetActive` | bool |\n"}},
    };
    for (const Described& c : cases) {
        // The last case has no type argument, so args[1] does not exist there; describe then
        // prints all types.
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "every type");
        Outcome r = runs.run(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        // A plain text search, so the order of the lines is not checked. A "\n" at the end of a
        // piece pins the end of its line; the enumeration piece has none and leaves the rest of
        // its list open.
        for (const auto& line : c.lines) EXPECT_NE(r.out.find(line), std::string::npos) << line;
    }
}

TEST(Describe, ATypeNotRegisteredIsAUsageError) {
    ProgramRuns runs;
    // The known type comes first, yet standard output must stay empty: one bad name refuses the
    // whole request before anything is printed.
    Outcome r = runs.run({"describe", "WaitTrigger", "Nonesuch"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "puppy describe: no type named \"Nonesuch\"\n");
    EXPECT_EQ(r.out, "");
}

}  // namespace
