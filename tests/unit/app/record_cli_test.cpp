// `puppy play --record FILE` as a player runs it: the file it writes replays with `puppy scenario`.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/unit/support/Fixture.h"

namespace {

namespace fs = std::filesystem;

// A non-empty PUPPY_EXE wins; otherwise the program is looked for beside the running test binary,
// found through /proc, so the working directory does not matter.
std::string program() {
    if (const char* p = std::getenv("PUPPY_EXE"); p && *p) return p;
    return (fs::read_symlink("/proc/self/exe").parent_path() / "puppy").string();
}

// Quoting keeps spaces and '$' in a path from being read by the shell. The word itself must hold
// no single quote.
std::string shellWord(const std::string& s) { return "'" + s + "'"; }

// Exit status of the program with `args`, its standard output and error into `out`.
int run(const std::string& args, const std::string& out) {
    // args goes in unquoted because it holds several words, so callers quote their own paths. Each
    // run overwrites out.
    int status = std::system((shellWord(program()) + " " + args + " >" + shellWord(out) + " 2>&1").c_str());
    // The exit code can be read from the wait status only after a normal exit; -1 cannot equal a
    // real one.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RecordCommand, AHeadlessSessionRecordsItsFramesAndReplays) {
    puppy_test::TempDir dir;
    std::string file = dir.file("session.json"), out = dir.file("out.txt");
    // Fatal on failure, since the lines below parse the file this run writes.
    ASSERT_EQ(run("play --headless --seconds 1 --seed 3 --save " + shellWord(dir.file("p.db")) + " --record " +
                      shellWord(file),
                  out),
              0)
        << puppy_test::readBytes(out);
    std::ifstream in(file);
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(in);
    EXPECT_EQ(j["seed"], 3);
    EXPECT_EQ(j["start"], "Splash");
    ASSERT_EQ(j["steps"].size(), 2u);
    // One second at 0.02 s a frame is 50 frames, merged into a single step.
    EXPECT_EQ(j["steps"][0], (nlohmann::ordered_json{{"frames", 50}}));
    EXPECT_EQ(run("scenario " + shellWord(file), out), 0) << puppy_test::readBytes(out);
}

TEST(RecordCommand, AFileThatCannotBeWrittenIsToldBeforePlayStarts) {
    puppy_test::TempDir dir;
    std::string out = dir.file("out.txt");
    // The parent folders do not exist, so opening the file fails whatever rights the user has.
    EXPECT_EQ(run("play --headless --seconds 1 --save " + shellWord(dir.file("p.db")) + " --record " +
                      shellWord(dir.file("no/such/folder/session.json")),
                  out),
              2);
    std::string text = puppy_test::readBytes(out);
    EXPECT_NE(text.find("cannot write the recording to"), std::string::npos) << text;
    // The scene line must be absent: an error told only after playing would have lost the session.
    EXPECT_EQ(text.find("scene \"Splash\""), std::string::npos) << "play started: " << text;
}

}  // namespace
