// The files `puppy play` writes besides the store (a recording, the spoken dialogue, a
// screenshot): never over the store, whole or not at all, and a failed write is told.
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/store/PrefStore.h"
#include "tests/unit/app/ProgramFixture.h"

namespace {

using namespace puppy_program_test;

class OutputFiles : public Program {
protected:
    void SetUp() override {
        Program::SetUp();
        store = (dir_ / "s.db").string();
        auto s = eng::PrefStore::open(store, [](const std::string& line) { FAIL() << line; });
        s->setInt("Cash", 1111);
    }
    // The player's progress is where it was, and nothing was moved aside.
    void expectStoreKept() {
        auto s = eng::PrefStore::open(store, [](const std::string& line) { ADD_FAILURE() << line; });
        EXPECT_EQ(s->getInt("Cash"), 1111);
        for (const auto& entry : fs::directory_iterator(dir_))
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    }
    std::vector<std::string> files() {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(dir_)) out.push_back(entry.path().filename().string());
        return out;
    }

    std::string store;
};

struct SameFile {
    const char* name;
    const char* option;
    std::string (*output)(const fs::path& dir);  // made in `dir`, where the store is s.db
};
void PrintTo(const SameFile& c, std::ostream* os) { *os << c.name; }

class StoreAsOutput : public OutputFiles, public ::testing::WithParamInterface<SameFile> {};

TEST_P(StoreAsOutput, IsRefusedAndTheStoreKept) {
    std::string output = GetParam().output(dir_);
    std::vector<std::string> args = {"play", "--save", store, GetParam().option, output};
    // The window's options need no window to be refused.
    if (std::string(GetParam().option) != "--screenshot") args.insert(args.end(), {"--headless", "--seconds", "0.1"});
    Outcome r = finish(start(args, {"DISPLAY", "WAYLAND_DISPLAY"}), std::chrono::seconds(60));
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find(std::string(GetParam().option) + ": " + output + " is the progress store"), std::string::npos)
        << r.err;
    expectStoreKept();
}

INSTANTIATE_TEST_SUITE_P(
    Forms, StoreAsOutput,
    ::testing::Values(
        SameFile{"RecordSameName", "--record", [](const fs::path& d) { return (d / "s.db").string(); }},
        SameFile{"RecordDottedPath", "--record", [](const fs::path& d) { return (d / "." / "s.db").string(); }},
        SameFile{"RecordThroughASymlink", "--record",
                 [](const fs::path& d) {
                     fs::create_symlink(d / "s.db", d / "link.json");
                     return (d / "link.json").string();
                 }},
        SameFile{"RecordThroughAHardLink", "--record",
                 [](const fs::path& d) {
                     fs::create_hard_link(d / "s.db", d / "other.json");
                     return (d / "other.json").string();
                 }},
        SameFile{"RecordOverTheLog", "--record", [](const fs::path& d) { return (d / "s.db-wal").string(); }},
        SameFile{"SpeechSameName", "--speech-to", [](const fs::path& d) { return (d / "s.db").string(); }},
        SameFile{"SpeechOverTheSharedMemory", "--speech-to",
                 [](const fs::path& d) { return (d / "s.db-shm").string(); }},
        SameFile{"ScreenshotSameName", "--screenshot", [](const fs::path& d) { return (d / "s.db").string(); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(OutputFiles, ARecordingThatCannotBeWrittenIsOneLineAndStatusOne) {
    Outcome r = run({"play", "--headless", "--seconds", "0.1", "--save", store, "--record", "/dev/full"});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_EQ(lines(r.err), (std::vector<std::string>{"puppy: cannot write the recording to /dev/full: " +
                                                      std::string(std::strerror(ENOSPC))}));
}

// A file-size limit cuts the recording short: the old file stays as it was, and no piece of
// the new one is left beside it.
TEST_F(OutputFiles, ARecordingPastTheFileSizeLimitLeavesTheOldOneWhole) {
    {
        // Kept in the recording's starting store, which makes it larger than the limit.
        auto s = eng::PrefStore::open(store, nullptr);
        s->setString("Notes", std::string(200000, 'n'));
    }
    std::string recording = write("session.json", "the session before");
    Outcome r = finish(start({"play", "--headless", "--seconds", "0.1", "--save", store, "--record", recording}, {},
                             rlim_t(64 * 1024)));
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("cannot write the recording to " + recording), std::string::npos) << r.err;
    EXPECT_EQ(readFile(recording).substr(0, 100), "the session before");
    for (const std::string& f : files()) EXPECT_EQ(f.find("session.json."), std::string::npos) << f << " was left";
}

// The game plays on past a file it may not grow: the store says so once and keeps the run's
// progress in memory.
TEST_F(OutputFiles, AFileSizeLimitDoesNotStopTheGame) {
    Outcome r = finish(start({"play", "--headless", "--seconds", "1", "--save", store}, {}, rlim_t(16 * 1024)));
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("scene \"Splash\""), std::string::npos) << r.out;
    int storeLines = 0;
    for (const std::string& l : lines(r.out + r.err)) storeLines += l.find(store) != std::string::npos;
    EXPECT_EQ(storeLines, 1) << r.out << r.err;
}

// Waits until the recording holds a scenario whose ending check is at `frame` or later.
nlohmann::json recordingPast(const std::string& path, long frame) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        nlohmann::json j = nlohmann::json::parse(readFile(path), nullptr, false);
        if (j.is_object() && j.contains("steps") && !j["steps"].empty()) {
            const nlohmann::json& end = j["steps"].back();
            if (end.contains("expect") && end["expect"].value("time:frame", -1L) >= frame) return j;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return nullptr;
}

// Killed at any moment, a recording holds a scenario of the frames up to its last write.
TEST_F(OutputFiles, ARecordingCutByAKillStillReplays) {
    for (long frames : {0L, 1000L}) {
        SCOPED_TRACE(frames);
        std::string recording = (dir_ / ("cut" + std::to_string(frames) + ".json")).string();
        pid_t pid =
            start({"play", "--headless", "--seconds", "100000", "--seed", "3", "--save", store, "--record", recording});
        nlohmann::json before = recordingPast(recording, frames);
        ::kill(pid, SIGKILL);
        finish(pid);
        ASSERT_FALSE(before.is_null()) << "no recording of " << frames << " frames: " << readFile(recording);
        Outcome replay = run({"scenario", recording});
        EXPECT_EQ(replay.status, 0) << replay.out;
    }
}

}  // namespace
