// The `puppy` program run as a user runs it: scenario output and exit status, unusable files,
// crashes of a scenario's process, `check` and `play`.
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/unit/app/ProgramFixture.h"

namespace {

using namespace puppy_program_test;

// A small scene that most cases below run on.
const std::string kScene = R"("scenes": { "Room": { "objects": [
    { "name": "Lamp", "active": false, "components": [ { "type": "Light" } ] },
    { "name": "Switch", "active": false, "components": [ { "type": "Button" } ] },
    { "name": "Meter", "components": [ { "type": "Slider", "value": 0.5 } ] }
  ] } },
  "start": "Room")";

// Wraps the shared scene in a scenario file. kScene holds bare members ("scenes" and "start")
// without outer braces or a trailing comma, so the braces and the comma are added here. `steps`
// must be the text of a whole JSON array. The cases that need other top-level keys, such as
// "prefs", build their text by hand instead.
std::string scenario(const std::string& steps) { return "{" + kScene + ",\n  \"steps\": " + steps + "\n}\n"; }

// ---------------------------------------------------------------- failed checks

TEST_F(Program, FailedCheckNamesFileStepQueryExpectedAndFound) {
    // Step numbers in the output count from 0: the "frames" step is /steps/0 and the "expect" is
    // /steps/1. That one step holds two queries, and each query counts as a check of its own,
    // which gives one pass and one failure.
    std::string f = write("lamp.json", scenario(R"([
        { "frames": 1 },
        { "expect": { "Lamp:active": true, "Meter:Slider.value": 0.5 } } ])"));
    Outcome r = run({"scenario", f});
    EXPECT_EQ(r.status, 1);
    // Only the failing query gets a line. The passing Meter query shows up in nothing but the
    // count of the closing line.
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{f + ": /steps/1: Lamp:active: expected true, found false",
                                                      "1 passed, 1 failed"}));
}

TEST_F(Program, AllChecksPassingExitsZero) {
    std::string f =
        write("ok.json", scenario(R"([ { "expect": { "Lamp:active": false, "Meter:Slider.value": 0.5 } } ])"));
    Outcome r = run({"scenario", f});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "2 passed, 0 failed\n");
}

// One scenario that is well formed and runs, but whose single step fails. The pointers refer to
// string literals, so the cases can be copied freely while gtest keeps them.
struct FailingStep {
    // Becomes the last part of the gtest test name through the lambda given to
    // INSTANTIATE_TEST_SUITE_P, so it must be unique within the suite and hold only letters and
    // digits.
    const char* name;
    // The JSON array passed to scenario(). It should produce exactly one failed check and no
    // passed one, since the test compares the closing line with "0 passed, 1 failed".
    const char* steps;
    const char* line;  // after "<file>: "
};

// gtest finds this by argument-dependent lookup, so it has to stay in the same namespace as the
// struct. Without it, gtest would print a failing parameter as raw bytes.
void PrintTo(const FailingStep& s, std::ostream* os) { *os << s.name; }

// Joins the process-running fixture with a parameter, so that TEST_P bodies can use write() and
// run() as well as GetParam().
class FailingSteps : public Program, public ::testing::WithParamInterface<FailingStep> {};

// An action that cannot be carried out (call, click, set, load) is counted just like an
// expectation that does not hold: one line, one failed check, status 1. This is different from a
// malformed file, which is refused with status 2 before it counts anything.
TEST_P(FailingSteps, FailOneCheckWithAClearLine) {
    std::string f = write("fails.json", scenario(GetParam().steps));
    Outcome r = run({"scenario", f});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{f + ": " + GetParam().line, "0 passed, 1 failed"}));
}

INSTANTIATE_TEST_SUITE_P(
    Runner, FailingSteps,
    ::testing::Values(
        FailingStep{"UntilNotMetWithin", R"([ { "until": { "Lamp:active": true }, "within": 0.1 } ])",
                    "/steps/0: not within 0.1 s: Lamp:active: expected true, found false"},
        FailingStep{"QueryOnMissingObject", R"([ { "expect": { "Nobody:active": false } } ])",
                    "/steps/0: Nobody:active: expected false, found no object at path \"Nobody\""},
        FailingStep{"QueryOnMissingComponent", R"([ { "expect": { "Lamp:Slider.value": 1 } } ])",
                    "/steps/0: Lamp:Slider.value: expected 1, found no Slider on \"Lamp\""},
        FailingStep{"IndexOutOfRange", R"([ { "expect": { "scene:loads[3]": "Room" } } ])",
                    "/steps/0: scene:loads[3]: expected \"Room\", found index [3] out of range (1 elements)"},
        FailingStep{"OutsideDefaultTolerance", R"([ { "expect": { "Meter:Slider.value": 0.5002 } } ])",
                    "/steps/0: Meter:Slider.value: expected 0.5002, found 0.5"},
        FailingStep{"LengthShowsTheLength", R"([ { "expect": { "scene:loads": { "length": 2 } } } ])",
                    "/steps/0: scene:loads: expected length 2, found length 1: [\"Room\"]"},
        FailingStep{"LogLineMissing", R"([ { "expect": { "log": { "contains": "woof" } } } ])",
                    "/steps/0: log: expected a line containing \"woof\", found []"},
        FailingStep{"CallOnMissingObject", R"([ { "call": "Light.Blink", "on": "Nobody" } ])",
                    "/steps/0: call Light.Blink on \"Nobody\": no object at path \"Nobody\""},
        FailingStep{"CallUnknownType", R"([ { "call": "Unicorn.Fly", "on": "Lamp" } ])",
                    "/steps/0: call Unicorn.Fly on \"Lamp\": no component type \"Unicorn\""},
        FailingStep{"CallMissingComponent", R"([ { "call": "Slider.Reset", "on": "Lamp" } ])",
                    "/steps/0: call Slider.Reset on \"Lamp\": no Slider on \"Lamp\""},
        FailingStep{"CallMissingOperation", R"([ { "call": "Light.Blink", "on": "Lamp" } ])",
                    "/steps/0: call Light.Blink on \"Lamp\": Light has no operation \"Blink\""},
        FailingStep{"CallObjectOperationMissing", R"([ { "call": "GameObject.Destroy", "on": "Lamp" } ])",
                    "/steps/0: call GameObject.Destroy on \"Lamp\": GameObject has only SetActive(bool)"},
        FailingStep{"CallObjectOperationWrongArg", R"([ { "call": "GameObject.SetActive", "on": "Lamp", "arg": 1 } ])",
                    "/steps/0: call GameObject.SetActive on \"Lamp\": GameObject has only SetActive(bool)"},
        FailingStep{"ClickHiddenButton", R"([ { "click": "Switch" } ])",
                    "/steps/0: click \"Switch\": Switch is not active in hierarchy"},
        FailingStep{"SetUnknownField", R"([ { "set": { "Lamp:Light.colour": [1, 0, 0, 1] } } ])",
                    "/steps/0: set Lamp:Light.colour: Light has no field \"colour\""},
        FailingStep{"SetWrongKind", R"([ { "set": { "Meter:Slider.value": "high" } } ])",
                    "/steps/0: set Meter:Slider.value: expected a number, got \"high\""},
        FailingStep{"LoadUnknownScene", R"([ { "load": "Attic" } ])",
                    "/steps/0: load \"Attic\": no scene named \"Attic\" (no file " PUPPY_SOURCE_DIR
                    "/scenes/Attic.json)"}),
    [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- unusable files

struct Unusable {
    const char* name;
    // A std::string and not a pointer, because NulAfterTheDocument has a NUL byte in the middle of
    // its text; a C string would end there and the junk behind it would never reach the file.
    std::string text;
    const char* message;  // after "<file>: "; "<dir>" stands for the file's folder
    // Comes last and has a default, so that a case may leave it out. Set it to false only where
    // the end of the message is worded elsewhere, since the test then compares just the beginning.
    bool whole = true;    // else the message starts so (the rest is the JSON parser's or the loader's)
};

void PrintTo(const Unusable& u, std::ostream* os) { *os << u.name; }

class UnusableFiles : public Program, public ::testing::WithParamInterface<Unusable> {};

// The faults here lie in the content of an existing file, so they are told on standard output next
// to the results of other files and are counted as refused. Faults of the command line itself go
// to the error output instead, as the table further down expects.
TEST_P(UnusableFiles, AreRefusedNamingTheJsonPath) {
    std::string f = write("bad.json", GetParam().text);
    std::string message = f + ": " + GetParam().message;
    // The test folder is known only at run time, so the static table cannot spell it out. Only the
    // first "<dir>" is replaced; 5 is the length of that marker.
    if (auto at = message.find("<dir>"); at != std::string::npos) message.replace(at, 5, dir_.string());
    Outcome r = run({"scenario", f});
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    std::vector<std::string> out = lines(r.out);
    // An ASSERT, because the lines below index out[0] and out[1]; with fewer lines they would read
    // past the end of the vector.
    ASSERT_EQ(out.size(), 2u) << r.out;
    // For a prefix case, substr cuts the line down to the length of the expected text. A line
    // shorter than that comes back whole and simply compares unequal, so nothing is thrown.
    if (GetParam().whole)
        EXPECT_EQ(out[0], message);
    else
        EXPECT_EQ(out[0].substr(0, message.size()), message);
    // A refused file adds nothing to passed or failed. The "refused" part appears here but not in
    // the closing lines of runs where each file was usable.
    EXPECT_EQ(out[1], "0 passed, 0 failed, 1 refused");
    // Told once: nothing of it is echoed on the error output as well.
    EXPECT_EQ(r.err.find(GetParam().message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Runner, UnusableFiles,
    ::testing::Values(
        Unusable{
            "UnknownVerb",
            R"({ "start": "Room", "steps": [ { "frames": 1 }, { "frames": 2 }, { "frames": 3 }, { "jump": 3 } ] })",
            "/steps/3: unknown verb \"jump\""},
        Unusable{"NotJson", "{ \"start\": \"Room\",\n  \"steps\": [ { frames: 1 } ] }",
                 "not valid JSON: parse error at line 2, column ", false},
        Unusable{"MissingStart", R"({ "steps": [] })", "missing \"start\""},
        Unusable{"UnknownTopLevelKey", R"({ "start": "Room", "steps": [], "seeds": 3 })",
                 "/seeds: unknown key \"seeds\""},
        Unusable{"TwoVerbs", R"({ "start": "Room", "steps": [ { "frames": 1, "seconds": 2 } ] })",
                 "/steps/0: a step takes one verb; found \"frames\" and \"seconds\""},
        Unusable{"KeyOfAnotherVerb",
                 R"({ "start": "Room", "steps": [ { "expect": { "Lamp:active": true }, "within": 2 } ] })",
                 "/steps/0/within: unknown key \"within\" in a \"expect\" step"},
        Unusable{"UntilWithoutWithin", R"({ "start": "Room", "steps": [ { "until": { "Lamp:active": true } } ] })",
                 "/steps/0: missing \"within\""},
        Unusable{"NegativeFrames", R"({ "start": "Room", "steps": [ { "frames": -1 } ] })",
                 "/steps/0/frames: expected a whole number of frames, got -1"},
        Unusable{"UnknownQuery", R"({ "start": "Room", "steps": [ { "expect": { "loudness": 3 } } ] })",
                 "/steps/0/expect/loudness: unknown query \"loudness\" (expected \"path:value\", \"pref:Key\", "
                 "\"log\", ...)"},
        Unusable{"SlashInQueryEscaped",
                 R"({ "start": "Room", "steps": [ { "expect": { "UI/Win:active[x]": true } } ] })",
                 "/steps/0/expect/UI~1Win:active[x]: expected a whole number between \"[\" and \"]\" in query "
                 "\"UI/Win:active[x]\""},
        Unusable{"BadMatcher", R"({ "start": "Room", "steps": [ { "expect": { "Lamp:active": { "between": 3 } } } ] })",
                 "/steps/0/expect/Lamp:active/between: expected [lo, hi], got 3"},
        Unusable{"TwoMatchers",
                 R"({ "start": "Room", "steps": [ { "expect": { "Lamp:active": { "not": 3, "length": 1 } } } ] })",
                 "/steps/0/expect/Lamp:active: a matcher takes one of approx, between, not, contains, length; found "
                 "\"length\" and \"not\""},
        Unusable{"UnsettableTarget", R"({ "start": "Room", "steps": [ { "set": { "scene:name": "Attic" } } ] })",
                 "/steps/0/set/scene:name: cannot set \"scene:name\""},
        Unusable{"PrefOfWrongKind", R"({ "start": "Room", "prefs": { "Cash": 1.5 }, "steps": [] })",
                 "/prefs/Cash: expected a 32-bit integer or a string, got 1.5"},
        Unusable{"MissingSceneFile", R"({ "scenes": { "Room": "rooms/room.json" }, "start": "Room", "steps": [] })",
                 "/scenes/Room: no scene file \"<dir>/rooms/room.json\""},
        Unusable{"SecondsBeyondTheFrameCounter", R"({ "start": "Room", "steps": [ { "seconds": 1e308 } ] })",
                 "/steps/0/seconds: too long: at most 42949672.94 s (2147483647 frames of 0.02 s), got 1e+308"},
        Unusable{
            "WithinBeyondTheFrameCounter",
            R"({ "start": "Room", "frameTime": 0.5, "steps": [ { "until": { "Lamp:active": true }, "within": 1e308 } ] })",
            "/steps/0/within: too long: at most 1073741823.5 s (2147483647 frames of 0.5 s), got 1e+308"},
        Unusable{"PrefSetPastInt32", R"({ "start": "Room", "steps": [ { "set": { "pref:X": 2147483648 } } ] })",
                 "/steps/0/set/pref:X: expected a 32-bit integer or a string, got 2147483648"},
        Unusable{"PrefSetPastInt64",
                 R"({ "start": "Room", "steps": [ { "set": { "pref:X": 9223372036854775807 } } ] })",
                 "/steps/0/set/pref:X: expected a 32-bit integer or a string, got 9223372036854775807"},
        Unusable{"PrefSetBelowInt32", R"({ "start": "Room", "steps": [ { "set": { "pref:X": -2147483649 } } ] })",
                 "/steps/0/set/pref:X: expected a 32-bit integer or a string, got -2147483649"},
        Unusable{"PrefSeedPastUint63", R"({ "start": "Room", "prefs": { "X": 18446744073709551615 }, "steps": [] })",
                 "/prefs/X: expected a 32-bit integer or a string, got 18446744073709551615"},
        Unusable{"TimeScaleBeyondAnyFrame",
                 R"({ "start": "Room", "steps": [ { "set": { "time:scale": 2147483648 } } ] })",
                 "/steps/0/set/time:scale: expected a time scale below 2147483648, got 2147483648"},
        Unusable{"LoadNameWithNul", R"({ "start": "Room", "steps": [ { "load": "GamePlay.json\u0000.ignored" } ] })",
                 "/steps/0/load: a scene name holds no control characters, got \"GamePlay.json\\u0000.ignored\""},
        Unusable{"KeyWrittenTwice", R"({ "start": "Room", "steps": [ { "frames": 1, "frames": 2 } ] })",
                 "/steps/0/frames: the key is written twice in one object"},
        Unusable{"NulAfterTheDocument", std::string(R"({ "start": "Room", "steps": [] })") + '\0' + "junk",
                 "not valid JSON: line 1, column 33: a NUL character, which JSON text cannot hold"},
        Unusable{"QueryIndexPastALong",
                 R"({ "start": "Room", "steps": [ { "expect": { "log[99999999999999999999]": 1 } } ] })",
                 "/steps/0/expect/log[99999999999999999999]: an index past 9223372036854775807 in query "
                 "\"log[99999999999999999999]\""},
        Unusable{"QueryHoldingANul", R"({ "start": "Room", "steps": [ { "expect": { "lo\u0000g": 1 } } ] })",
                 "/steps/0/expect/lo\\u0000g: unknown query \"lo\\u0000g\" (expected \"path:value\", \"pref:Key\", "
                 "\"log\", ...)"},
        Unusable{"StartNameWithNewline", R"({ "start": "Game\nPlay", "steps": [] })",
                 "/start: a scene name holds no control characters, got \"Game\\nPlay\""},
        Unusable{"StartSceneRefused",
                 R"({ "scenes": { "Room": { "objects": [ { "name": "Lamp", "components": [ { "type": "Lamp" } ] } ] } },
                      "start": "Room", "steps": [] })",
                 "/scenes/Room/objects/0/components/0", false}),
    [](const auto& p) { return std::string(p.param.name); });

// A value of many megabytes is echoed by its start and its length, not whole (twice, as the
// JSON path and in quotes).
TEST_F(Program, AHugeValueIsEchoedByItsStartAndLength) {
    // 5 << 20 is 5242880 bytes, the number the message must give. The text is used as a query name
    // because an unknown query is echoed in both the path and the quoted part.
    std::string huge(5 << 20, 'x');
    std::string f = write("huge.json", R"({ "start": "Room", "steps": [ { "expect": { ")" + huge + R"(": 1 } } ] })");
    Outcome r = run({"scenario", f});
    EXPECT_EQ(r.status, 2);
    std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 2u);
    // Two echoed starts of 200 bytes leave about 600 for the file path and the fixed words, so
    // this bound fails as soon as either echo comes out whole.
    EXPECT_LT(out[0].size(), 1000u);
    std::string start(200, 'x');
    // The two echoes are cut in slightly different ways. In the path the dots follow the text
    // directly, while in the quoted part the closing quote comes first and the dots and length
    // stand outside it.
    EXPECT_EQ(out[0], f + ": /steps/0/expect/" + start + "... (5242880 bytes): unknown query \"" + start +
                          "\"... (5242880 bytes) (expected \"path:value\", \"pref:Key\", \"log\", ...)");
}

// The JSON library quotes the text at fault; a number of thousands of digits is quoted by its start.
TEST_F(Program, AJsonFaultQuotesTheTextAtFaultByItsStartAndLength) {
    // An integer of 5000 digits fits neither a 64-bit integer nor a double, whose limit is near
    // 1.8e308, so the parser itself gives up with an overflow. The file therefore counts as
    // invalid JSON and the message has no step path.
    std::string f =
        write("digits.json", R"({ "start": "Room", "steps": [ { "frames": )" + std::string(5000, '1') + " } ] }");
    Outcome r = run({"scenario", f});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{f + ": not valid JSON: number overflow parsing '" +
                                                          std::string(200, '1') + "'... (5000 bytes)",
                                                      "0 passed, 0 failed, 1 refused"}));
}

TEST_F(Program, AFileNestedTooDeepIsRefusedNotACrash) {
    // The brackets are balanced, so the text is valid JSON and only its depth can be the reason
    // for refusal. At 100000 levels, code that recurses once per level could run out of stack,
    // which would show as a signal and not as status 2.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string f =
        write("deep.json", R"({ "start": "Room", "steps": [ { "expect": { "Lamp:active": )" + deep + " } } ] }");
    Outcome r = run({"scenario", f});
    EXPECT_EQ(r.status, 2);
    std::string at;
    // The outer object, the steps array, the step and the "expect" object are levels 1 to 4, so
    // the outermost bracket of the value is level 5 and has no "/0" yet. Each "/0" goes one level
    // down: 5 + 252 = 257.
    for (int i = 0; i < 252; ++i) at += "/0";  // the 257th level is the first too deep
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{f + ": /steps/0/expect/Lamp:active" + at +
                                                          ": nested deeper than 256 levels",
                                                      "0 passed, 0 failed, 1 refused"}));
}

// ---------------------------------------------------------------- several files, fresh state

TEST_F(Program, ClosingLineSumsEveryFileAndAnUnusableOneWins) {
    std::string pass = write("pass.json", scenario(R"([ { "expect": { "Lamp:active": false } } ])"));
    // Holds one failing and one passing query, so that the sums below show checks being added up
    // and not files.
    std::string fail =
        write("fail.json", scenario(R"([ { "expect": { "Lamp:active": true, "Meter:exists": true } } ])"));
    std::string bad = write("bad.json", R"({ "start": "Room", "steps": [ { "jump": 1 } ] })");

    // The same file may be named twice and is run and counted each time: 1 + 1 + 1 passed from the
    // three files, and 1 failed.
    Outcome r = run({"scenario", pass, fail, pass});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines(r.out).back(), "3 passed, 1 failed");

    // The refused file stands in the middle on purpose. The failure of the last file must still be
    // reported, which shows that a refusal does not end the run, and status 2 for the refusal
    // takes precedence over status 1 for the failed check.
    r = run({"scenario", pass, bad, fail});
    EXPECT_EQ(r.status, 2);
    // Lines come in the order the files were named. The first file passes and prints nothing, so
    // its only trace is in the 2 passed: one from it and one from the Meter query of the last
    // file.
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{bad + ": /steps/0: unknown verb \"jump\"",
                                                      fail + ": /steps/0: Lamp:active: expected true, found false",
                                                      "2 passed, 1 failed, 1 refused"}));

    // Only refusals: the line still says that nothing could run.
    r = run({"scenario", bad, bad});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(lines(r.out).back(), "0 passed, 0 failed, 2 refused");
}

TEST_F(Program, FrameStatsComeForEachFileAndAllBeforeTheClosingLine) {
    // The "expect" step after the 5 frames must not run a frame of its own, or the statistics
    // would say 6.
    std::string five = write("five.json", scenario(R"([ { "frames": 5 }, { "expect": { "Lamp:active": false } } ])"));
    std::string three = write("three.json", scenario(R"([ { "frames": 3 } ])"));
    Outcome r = run({"scenario", "--frame-stats", five, three});
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 4u) << r.out;
    // Timings differ from run to run, so only their form is checked. The character class also
    // admits an exponent, as in 1.5e-05, because very short frames may be printed that way.
    const std::string stats = R"(: p50 [0-9.e+-]+ ms, p99 [0-9.e+-]+ ms, max [0-9.e+-]+ ms)";
    EXPECT_TRUE(std::regex_match(out[0], std::regex(five + ": frames 5" + stats))) << out[0];
    EXPECT_TRUE(std::regex_match(out[1], std::regex(three + ": frames 3" + stats))) << out[1];
    // The summary line covers the frames of both files together: 5 + 3 = 8.
    EXPECT_TRUE(std::regex_match(out[2], std::regex("all files: frames 8" + stats))) << out[2];
    EXPECT_EQ(out[3], "1 passed, 0 failed");

    // Without the flag, only the closing line.
    EXPECT_EQ(run({"scenario", five}).out, "1 passed, 0 failed\n");

    // Headless play: its frames' line comes last.
    r = run({"play", "--headless", "--seconds", "0.1", "--frame-stats", "--save", (dir_ / "p.db").string(), "--scene",
             "MainMenu"});
    EXPECT_EQ(r.status, 0) << r.err;
    out = lines(r.out);
    ASSERT_FALSE(out.empty());
    // 0.1 s at 0.02 s a frame makes 5 frames. Only the last line is looked at, since the scene may
    // print lines of its own before it. There is no file name in front, as play runs no scenario
    // file.
    EXPECT_TRUE(std::regex_match(out.back(), std::regex("frames 5" + stats))) << r.out;
}

TEST_F(Program, EachFileStartsOnAFreshStore) {
    // Passes only on an empty store: a second run that saw the first one's write would fail.
    std::string f = write("store.json", scenario(R"([
        { "expect": { "pref:Visits": null } },
        { "set": { "pref:Visits": 1 } },
        { "expect": { "pref:Visits": 1 } } ])"));
    // The folder must exist before the program is told to put its temporary files there. It is
    // private to this test, so the check for emptiness at the end sees nothing but what this run
    // left behind.
    fs::create_directories(dir_ / "tmp");
    Outcome r = run({"scenario", f, f}, {"TMPDIR=" + (dir_ / "tmp").string()});
    EXPECT_EQ(r.status, 0) << r.out;
    // Two checks in each of two runs. If the stores were shared, the second run would find Visits
    // at 1 where it expects null, and the count would be 3 passed, 1 failed.
    EXPECT_EQ(r.out, "4 passed, 0 failed\n");
    // The temporary stores were made there, and are gone afterwards.
    EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));
}

TEST_F(Program, PrefsAreInTheStoreBeforeTheSceneStarts) {
    // Built by hand because scenario() has no place for "prefs". The check is the very first step,
    // with no frame asked for before it, and covers both kinds a pref can have, an integer and a
    // string.
    std::string f =
        write("prefs.json", R"({ "prefs": { "Activity": 3, "Dog": "Rex" }, )" + kScene +
                                R"(, "steps": [ { "expect": { "pref:Activity": 3, "pref:Dog": "Rex" } } ] })");
    Outcome r = run({"scenario", f});
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(Program, ACrashedScenarioCountsAsAFailedFileAndTheRestRun) {
    // The scenario prints in step 1 and then runs for ages in step 2; the test kills its
    // process there, as a crash would end it.
    std::string slow = write("slow.json", scenario(R"([
        { "expect": { "Lamp:active": false } },
        { "print": ["Lamp:active"] },
        { "frames": 2000000000 } ])"));
    // Its one check shows that the run went on after the crash.
    std::string after = write("after.json", scenario(R"([ { "expect": { "Lamp:active": false } } ])"));
    // Uses start() and finish() in place of run(), because the test has to act while the program
    // is still running.
    pid_t pid = start({"scenario", slow, after});

    // The loop below compares the whole output with this text, newline included, so a half-written
    // line does not end the wait. It also relies on the program passing the line on while step 2
    // is still running, not at exit.
    std::string printed = slow + ": /steps/1: Lamp:active = false\n";
    // Bounds the wait at 30 s, so that a program which never prints this line makes the test fail
    // instead of hang. Passing the deadline only ends the loop; the comparison of the output
    // further down then reports what was missing.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (readFile(dir_ / "stdout") != printed && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Must start at 0. If the file below cannot be opened, the extraction leaves the variable as
    // it was, and the assertion catches the 0.
    pid_t child = 0;
    // Linux lists the children of a thread in this file, separated by spaces, and the main
    // thread's id equals the process id. The scenario runs in a child process of the program, and
    // >> takes the first id in the list.
    std::ifstream("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children") >> child;
    // Has to stop the test here: kill() with a pid of 0 would send SIGKILL to the whole process
    // group of the test, and so to the test itself.
    ASSERT_GT(child, 0) << readFile(dir_ / "stdout");
    // The child announces step 2 right after its print; give that record a moment to be written.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(child, SIGKILL);

    Outcome r = finish(pid);
    EXPECT_EQ(r.status, 1);
    // "Killed" is the system's name for SIGKILL. The check that passed in step 0 before the crash
    // still counts, so with the one in the second file there are 2 passed; the crash adds 1
    // failed. The line printed before the crash is kept.
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{slow + ": /steps/1: Lamp:active = false",
                                                      slow + ": crashed in /steps/2 (Killed)", "2 passed, 1 failed"}));
}

TEST_F(Program, TheFormatsExampleRunsWithItsMissingGameManagerAsFailures) {
    // The documented example, on a scene whose GameManager object carries no GameManager
    // component: the call fails, and with it the win panel never shows.
    std::string f = write("example.json", R"({
      "description": "winning the highest unlocked level unlocks the next",
      "seed": 7,
      "frameTime": 0.02,
      "physicsStep": 0.02,
      "contacts": "computed",
      "prefs": { "Activity": 3, "UnlockedLevel": 3 },
      "scenes": { "GamePlay": { "objects": [
        { "name": "GameManager" },
        { "name": "UI", "children": [ { "name": "Win", "active": false } ] } ] } },
      "start": "GamePlay",
      "steps": [
        { "frames": 1 },
        { "call": "GameManager.ActivityCompleted", "on": "GameManager", "arg": 6 },
        { "seconds": 5.9 },
        { "expect": { "UI/Win:active": false } },
        { "until": { "UI/Win:active": true }, "within": 0.3 },
        { "expect": { "pref:UnlockedLevel": 4, "time:scale": 0 } }
      ]
    })");
    Outcome r = run({"scenario", f});
    EXPECT_EQ(r.status, 1);
    std::vector<std::string> out = lines(r.out);
    ASSERT_FALSE(out.empty());
    // The call fails for want of the component (1 failed). The panel is still hidden after 5.9 s,
    // as expected (1 passed). The "until" runs out (2 failed), and both queries of the last step
    // fail, as nothing raised UnlockedLevel from 3 to 4 or stopped the time (4 failed). A failed
    // step does not end the scenario.
    EXPECT_EQ(out.back(), "1 passed, 4 failed");
    // Four failure lines and the closing line.
    EXPECT_EQ(out.size(), 5u) << r.out;
}

// A query that finds nothing is printed with its reason in place of a value. It is not a failure:
// the status stays 0 and neither count moves.
TEST_F(Program, PrintShowsValuesWithoutCountingChecks) {
    std::string f =
        write("print.json", scenario(R"([ { "print": ["Meter:Slider.value", "scene:loads", "Nobody:active"] } ])"));
    Outcome r = run({"scenario", f});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                                f + ": /steps/0: Meter:Slider.value = 0.5", f + ": /steps/0: scene:loads = [\"Room\"]",
                                f + ": /steps/0: Nobody:active = no object at path \"Nobody\"", "0 passed, 0 failed"}));
}

// C file functions take a name as ending at its first NUL, so this one could be opened as
// "GamePlay.json". The scenario's own "load" verb refuses such a name while the file is read, but
// an argument of "call" gets through to the component. The frame after the call gives a load time
// to show, and the checks then want the old scene, no second load and a line in the log.
TEST_F(Program, ALoadNameWithANulLoadsNoOtherFile) {
    // Past the scenario's own refusal: a scene's own loader hands the name over as it is.
    std::string f = write("nul.json", R"({ "scenes": { "Room": { "objects": [
        { "name": "Door", "components": [ { "type": "SceneLoader" } ] } ] } },
      "start": "Room",
      "steps": [ { "call": "SceneLoader.LoadScene", "on": "Door", "arg": "GamePlay.json\u0000.ignored" },
                 { "frames": 1 },
                 { "expect": { "scene:name": "Room", "scene:loads": ["Room"],
                               "log": { "contains": "a load name holds no control characters" } } } ] })");
    Outcome r = run({"scenario", f});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "3 passed, 0 failed\n");
}

TEST_F(Program, SceneFilesOfAScenarioAreFoundBesideIt) {
    // The returned path is not needed: the scenario names this file relative to its own folder,
    // and that is the lookup under test.
    write("rooms/room.json", R"({ "objects": [ { "name": "Rug" } ] })");
    std::string f = write("uses.json", R"({ "scenes": { "Room": "rooms/room.json" }, "start": "Room",
                                             "steps": [ { "expect": { "Rug:exists": true, "scene:name": "Room" } } ] })");
    Outcome r = run({"scenario", f});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "2 passed, 0 failed\n");
}

// ---------------------------------------------------------------- the command line

TEST_F(Program, MissingFilesAndUnknownOptionsGetOneLineAndStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    std::string missing = (dir_ / "nowhere.json").string();
    std::string fifo = (dir_ / "pipe.json").string();
    // Asserted, because without the pipe the fifo case below would get the "no such file" message
    // and say nothing about pipes.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Each case is a full argument list with the exact error text. Where the list starts with an
    // option and not a command, the expected messages begin with "puppy play:", so play is the
    // default command. Cases that name a store use the test folder, which keeps a run that is
    // wrongly accepted away from the player's own progress.
    for (const Case& c : std::vector<Case>{
             {{"scenario", missing}, "puppy scenario: " + missing + ": no such file\n"},
             {{"scenario"}, "puppy scenario: name at least one scenario file\n"},
             {{"check"}, "puppy check: name at least one scene file\n"},
             {{"play", "extra"}, "puppy play: unexpected argument \"extra\"\n"},
             {{"check", missing}, "puppy check: " + missing + ": no such file\n"},
             // Reading either would wait for ever or never end.
             {{"check", "/dev/zero"}, "puppy check: /dev/zero: not a regular file\n"},
             {{"scenario", fifo}, "puppy scenario: " + fifo + ": not a regular file\n"},
             {{"check", dir_.string()}, "puppy check: " + dir_.string() + ": not a regular file\n"},
             {{"scenario", "--fast", missing}, "puppy scenario: unknown option --fast\n"},
             {{"play", "--window"}, "puppy play: unknown option --window\n"},
             {{"--seed", "x", "--headless", "--seconds", "1"}, "puppy play: --seed needs a whole number, got \"x\"\n"},
             {{"play", "--headless"}, "puppy play: --headless needs --seconds S\n"},
             {{"play", "--frame-stats"}, "puppy play: --frame-stats goes with --headless\n"},
             {{"play", "--seconds"}, "puppy play: --seconds needs a value\n"},
             {{"play", "--size", "800"}, "puppy play: --size needs WIDTHxHEIGHT, got \"800\"\n"},
             {{"play", "--size", "10x600"}, "puppy play: --size needs WIDTHxHEIGHT, each 64 to 8192, got \"10x600\"\n"},
             // A picture past 8192 a side takes gigabytes to draw.
             {{"play", "--size", "8193x64"},
              "puppy play: --size needs WIDTHxHEIGHT, each 64 to 8192, got \"8193x64\"\n"},
             // Numbers are read whole and strictly: no space, sign or other base slips in.
             {{"play", "--size", " 64x64"}, "puppy play: --size needs WIDTHxHEIGHT, each 64 to 8192, got \" 64x64\"\n"},
             {{"play", "--size", "+64x+64"},
              "puppy play: --size needs WIDTHxHEIGHT, each 64 to 8192, got \"+64x+64\"\n"},
             {{"play", "--screenshot", "a.png", "--at", "0x10"},
              "puppy play: --at needs seconds from 0 to 3600, got \"0x10\"\n"},
             {{"play", "--screenshot", "a.png", "--at", " 1"},
              "puppy play: --at needs seconds from 0 to 3600, got \" 1\"\n"},
             {{"--seed", " -1", "--headless", "--seconds", "0.1"},
              "puppy play: --seed needs a whole number, got \" -1\"\n"},
             {{"--seed", "+1", "--headless", "--seconds", "0.1"},
              "puppy play: --seed needs a whole number, got \"+1\"\n"},
             {{"--headless", "--seconds", "0x1", "--save", (dir_ / "p.db").string()},
              "puppy play: --seconds needs a number of 0 or more, got \"0x1\"\n"},
             {{"soak", "--seed", " -1"}, "puppy soak: --seed needs a whole number, got \" -1\"\n"},
             {{"soak", "--minutes", "1e12"},
              "puppy soak: --minutes needs a number above 0 and at most 1000000, got \"1e12\"\n"},
             {{"soak", "--minutes", " 1"},
              "puppy soak: --minutes needs a number above 0 and at most 1000000, got \" 1\"\n"},
             // A store named in a folder that is not there is a mistyped path, not a folder to make.
             {{"--headless", "--seconds", "0.1", "--save", (dir_ / "no" / "such" / "p.db").string()},
              "puppy play: --save: there is no folder " + (dir_ / "no" / "such").string() + " for the store\n"},
             {{"soak", "--minutes", "0.1", "--save", (dir_ / "no" / "such" / "p.db").string()},
              "puppy soak: --save: there is no folder " + (dir_ / "no" / "such").string() + " for the store\n"},
             {{"play", "--at", "2"}, "puppy play: --at goes with --screenshot FILE\n"},
             {{"play", "--screenshot", "a.png", "--at", "-1"},
              "puppy play: --at needs seconds from 0 to 3600, got \"-1\"\n"},
             {{"play", "--headless", "--seconds", "1", "--screenshot", "a.png"},
              "puppy play: --size, --screenshot and --at need the window; leave out --headless\n"},
             {{"dance"}, "puppy: unknown command \"dance\" (try puppy --help)\n"},
             // Each of these would keep the player's progress nowhere.
             {{"--headless", "--seconds", "1", "--save", ""}, "puppy play: --save needs a file path, got \"\"\n"},
             {{"--headless", "--seconds", "1", "--save="}, "puppy play: --save needs a file path, got \"\"\n"},
             {{"--headless", "--seconds", "1", "--save", ":memory:"},
              "puppy play: --save needs a file path, not a SQLite name, got \":memory:\"\n"},
             {{"--headless", "--seconds", "1", "--save", "file:x?mode=memory"},
              "puppy play: --save needs a file path, not a SQLite name, got \"file:x?mode=memory\"\n"},
             // A run longer than the frame counter would overflow into no frames at all.
             {{"--headless", "--seconds", "1e300", "--save", (dir_ / "p.db").string()},
              "puppy play: --seconds: too long: at most 42949671.98 s (2147483647 frames of 0.02 s), got \"1e300\"\n"},
         }) {
        Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.err;
        // Compared whole and not searched, so a second line or a usage text after the message
        // would fail the case. The expected text also serves as the label of a status mismatch,
        // since the loop gives no other hint of which case is running.
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // Looks at the upper of the two missing folders, after both play and soak were refused, so it
    // notices even a partly created path.
    EXPECT_FALSE(fs::exists(dir_ / "no")) << "a refused store's folder was made";
}

TEST_F(Program, HelpOnEachCommand) {
    // The first element spells out its type because the braced list of a range-for takes its
    // element type from there; the nested braces after it could not supply one.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--help"}, {"play", "--help"}, {"scenario", "--help"}, {"check", "--help"}}) {
        Outcome r = run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find("usage: puppy"), std::string::npos) << r.out;
    }
}

// Without a display SDL would fall back on a driver that shows nothing, and the game would run
// for ever with no window, unless told to use one.
TEST_F(Program, PlayWithoutADisplaySaysSoAndSuggestsHeadless) {
    // Two ways of having no display. In the first, x11 is demanded while the display variables are
    // empty, so SDL has one driver to try and it fails. In the second, nothing is set and SDL goes
    // through its drivers by itself, which is where it could settle on one that shows nothing.
    const std::vector<std::vector<std::string>> environments = {
        {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11"},
        {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},  // unset: SDL picks its own
    };
    for (const auto& env : environments) {
        SCOPED_TRACE(env.back());
        // Runs through start() and finish() so that a limit of 60 s can be given: if the program
        // did find a driver, the game would not end by itself.
        Outcome r = finish(start({"play", "--save", (dir_ / "p.db").string()}, env), std::chrono::seconds(60));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    }
}

// Without --save the store goes to puppy/progress.db under XDG_DATA_HOME, which points at the test
// folder here. The missing "puppy" folder is created for this default, whereas a missing folder
// named with --save is refused. The store is there even though the scene is not found and the run
// ends with status 2.
TEST_F(Program, HeadlessPlayMakesTheDefaultStoreAndReportsAMissingScene) {
    Outcome r = run({"play", "--headless", "--seconds", "0.1", "--scene", "Attic"}, {"XDG_DATA_HOME=" + dir_.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(fs::exists(dir_ / "puppy" / "progress.db"));
    EXPECT_NE(r.out.find("no scene named \"Attic\""), std::string::npos) << r.out;
}

TEST_F(Program, HeadlessPlayMovesACorruptStoreAsideWithOneLine) {
    // Plain text has no SQLite header, so the file cannot be opened as a store.
    std::string save = write("save/progress.db", "this is not a database, just some words that are long enough");
    // The scene does not exist either, which keeps the run short. The status is not checked,
    // because it would tell of the missing scene and not of the store.
    Outcome r = run({"play", "--headless", "--seconds", "0.1", "--save", save, "--scene", "Attic"});
    EXPECT_TRUE(fs::exists(save + ".corrupt-1"));
    std::vector<std::string> out = lines(r.out);
    ASSERT_FALSE(out.empty());
    // rfind with position 0 can match only at the very start, so this is a starts-with test that
    // does not search the rest of the line.
    EXPECT_EQ(out[0].rfind("puppy: ", 0), 0u) << out[0];
    EXPECT_NE(out[0].find(save + ".corrupt-1"), std::string::npos) << out[0];
}

TEST_F(Program, CheckReportsEveryFaultOfEachFile) {
    std::string good = write("good.json", R"({ "objects": [ { "name": "Rug" } ] })");
    // The two faults are of different kinds and in different objects, an unknown component type
    // and a value of the wrong kind, so a check that stopped at the first would miss the second.
    std::string bad = write("bad.json", R"({ "objects": [
        { "name": "A", "components": [ { "type": "Nope" } ] },
        { "name": "B", "components": [ { "type": "Slider", "value": "full" } ] } ] })");
    Outcome r = run({"check", good});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, good + ": ok\n");

    r = run({"check", good, bad});
    // A fault in a scene gives status 1, not 2: finding faults is the job of check, while status 2
    // is kept for files it cannot read at all, such as a missing one.
    EXPECT_EQ(r.status, 1);
    std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 3u) << r.out;
    EXPECT_EQ(out[0], good + ": ok");
    // Only the file and the JSON path are compared; the wording after them is left open. The path
    // of an unknown type ends at the component, while that of a wrong value goes on to the field.
    EXPECT_EQ(out[1].rfind(bad + ": /objects/0/components/0", 0), 0u) << out[1];
    EXPECT_EQ(out[2].rfind(bad + ": /objects/1/components/0/value", 0), 0u) << out[2];
}

}  // namespace
