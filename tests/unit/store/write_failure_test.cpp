#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/PrefStore.h"
#include "tests/unit/support/Fixture.h"

namespace {

namespace fs = std::filesystem;
using eng::PrefStore;

// Saves progress on every frame, as a coin counter or a carousel would.
class Saver : public eng::Component {
    ENG_COMPONENT(Saver)
    void onTick() {
        ++ticks;
        engine().store().setInt("Points", ticks);
        engine().store().setString("CurrentEnv", "frame " + std::to_string(ticks));
        ++saved;
    }

public:
    int ticks = 0;
    int saved = 0;  // frames that went on past their saves
};
ENG_DESCRIBE(Saver, t) {}

// Runs on after the saver in the same frame.
class Counter : public eng::Component {
    ENG_COMPONENT(Counter)
    void onTick() { ++ticks; }

public:
    int ticks = 0;
};
ENG_DESCRIBE(Counter, t) {}

// Files this process writes may not grow past their size now, as on a full disk; a write
// past it fails with EFBIG instead of killing the process. Undone when it goes.
class DiskFull {
public:
    DiskFull() {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~DiskFull() {
        lift();
        std::signal(SIGXFSZ, previous_);
    }
    // `files` may not grow; nothing else this process writes meanwhile may grow past the largest.
    bool fill(const std::vector<std::string>& files) {
        std::uintmax_t largest = 0;
        for (const std::string& f : files) {
            std::error_code ec;
            std::uintmax_t size = fs::file_size(f, ec);
            if (!ec && size > largest) largest = size;
        }
        rlimit full = before_;
        full.rlim_cur = static_cast<rlim_t>(largest);
        return ::setrlimit(RLIMIT_FSIZE, &full) == 0;
    }
    // Whether this system holds a process to a file-size limit at all (the browser build's C
    // library takes one and keeps none).
    static bool enforced() {
        rlimit before{}, read{};
        if (::getrlimit(RLIMIT_FSIZE, &before) != 0) return false;
        rlimit none = before;
        none.rlim_cur = 0;
        const bool held = ::setrlimit(RLIMIT_FSIZE, &none) == 0 && ::getrlimit(RLIMIT_FSIZE, &read) == 0 &&
                          read.rlim_cur == 0;
        ::setrlimit(RLIMIT_FSIZE, &before);
        return held;
    }
    void lift() { ::setrlimit(RLIMIT_FSIZE, &before_); }

private:
    rlimit before_{};
    void (*previous_)(int) = SIG_DFL;
};

class StoreWriteFailure : public puppy_test::EngineTest {
protected:
    void SetUp() override {
        engine.setStore(PrefStore::open(path, [this](const std::string& line) { notices.push_back(line); }));
        engine.store().setInt("Cash", 4200);
        engine.store().setString("ModePref", "story");
        for (int i = 0; i < 4; ++i) engine.store().setInt("car" + std::to_string(i), 1);
        auto* world = make("World");
        saver = add<Saver>(make("Shop", world));
        counter = add<Counter>(make("Clock", world));
        load({world});
    }
    void TearDown() override { engine.setStore(nullptr); }

    // Log lines about the store file, which must name it.
    std::vector<std::string> storeLines() {
        std::vector<std::string> out;
        for (const auto& l : engine.log().lines())
            if (l.text.find("Could not save") != std::string::npos) out.push_back(l.text);
        return out;
    }

    void expectEarlierProgressKept(const PrefStore& store) {
        EXPECT_EQ(store.getInt("Cash"), 4200);
        EXPECT_EQ(store.getString("ModePref"), "story");
        for (int i = 0; i < 4; ++i) EXPECT_EQ(store.getInt("car" + std::to_string(i)), 1) << i;
    }

    const std::string path = tempDir().file("progress.db");
    std::vector<std::string> notices;
    Saver* saver = nullptr;
    Counter* counter = nullptr;
};

// A refused save throws nothing at the game: the rest of the step runs, the value reads back for
// the rest of the run, the failure is logged once, and the next save that can also saves it.
TEST_F(StoreWriteFailure, AFullDiskIsLoggedOnceKeptForTheRunAndSavedWhenThereIsRoom) {
    frames(2);
    ASSERT_EQ(saver->saved, 2);
    {
        if (!DiskFull::enforced()) GTEST_SKIP() << "no file-size limits here to fill the disk with";
        DiskFull disk;
        ASSERT_TRUE(disk.fill({path, path + "-wal"}));
        EXPECT_NO_THROW(frames(30));
        EXPECT_EQ(counter->ticks, 32) << "the frame went on past the failed saves";
        EXPECT_EQ(saver->saved, 32) << "each step ran on past its refused saves";
        std::vector<std::string> lines = storeLines();
        ASSERT_EQ(lines.size(), 1u) << logText();
        EXPECT_NE(lines[0].find("'" + path + "'"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("Could not save 'Points'"), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find('\n'), std::string::npos);
        EXPECT_EQ(engine.store().getInt("Points"), 32) << "the run's progress reads back";
        EXPECT_EQ(engine.store().getString("CurrentEnv"), "frame 32");
        EXPECT_EQ(PrefStore::open(path, nullptr)->getInt("Points"), 2) << "the file still holds the last save";

        // Room again: the next save takes what was kept with it, and a new failure after that is news.
        disk.lift();
        frames(1);
        EXPECT_EQ(PrefStore::open(path, nullptr)->getString("CurrentEnv"), "frame 33");
        ASSERT_TRUE(disk.fill({path, path + "-wal"}));
        frames(5);
        EXPECT_EQ(storeLines().size(), 2u) << logText();
    }
    EXPECT_TRUE(notices.empty());
    // Closing with room on the disk saves what the last frames kept.
    engine.setStore(nullptr);

    auto reopened = PrefStore::open(path, [](const std::string& line) { ADD_FAILURE() << line; });
    expectEarlierProgressKept(*reopened);
    EXPECT_EQ(reopened->getInt("Points"), 38);
    EXPECT_EQ(reopened->getString("CurrentEnv"), "frame 38");
}

// A player whose store file or its folder cannot be written, before the game starts or while
// it plays. A root process writes regardless of permissions, so these run only without it.
struct Denial {
    const char* name;
    bool folder;  // else the file itself
    bool beforeOpen;
};

class StoreDenied : public StoreWriteFailure, public ::testing::WithParamInterface<Denial> {
protected:
    void SetUp() override {
        if (::geteuid() == 0) GTEST_SKIP() << "running as root, which writes whatever the permissions say";
        StoreWriteFailure::SetUp();
        if (GetParam().beforeOpen) {
            engine.setStore(nullptr);
            deny();
            engine.setStore(PrefStore::open(path, [this](const std::string& line) { notices.push_back(line); }));
        }
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(denied(), fs::perms::owner_all, fs::perm_options::add, ec);
        StoreWriteFailure::TearDown();
    }
    std::string denied() { return GetParam().folder ? tempDir().path().string() : path; }
    void deny() {
        fs::permissions(denied(), fs::perms::all, fs::perm_options::remove);
        fs::permissions(denied(), fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::add);
    }
};

TEST_P(StoreDenied, TheGameGoesOnSaysSoOnceAndKeepsWhatWasStored) {
    if (!GetParam().beforeOpen) deny();
    EXPECT_NO_THROW(frames(10));
    EXPECT_EQ(counter->ticks, 10);
    std::vector<std::string> lines = storeLines();
    lines.insert(lines.end(), notices.begin(), notices.end());
    EXPECT_LE(lines.size(), 1u) << logText();
    for (const std::string& line : lines) EXPECT_NE(line.find("'" + path + "'"), std::string::npos) << line;
    if (GetParam().beforeOpen) {
        EXPECT_EQ(lines.size(), 1u) << "the player hears why progress is not saved";
        // The player still sees the progress the file holds.
        expectEarlierProgressKept(engine.store());
    }
    EXPECT_EQ(engine.store().getInt("Points"), 10) << "progress made in this run still reads back";
    engine.setStore(nullptr);
    fs::permissions(denied(), fs::perms::owner_all, fs::perm_options::add);
    auto reopened = PrefStore::open(path, [](const std::string& line) { ADD_FAILURE() << line; });
    expectEarlierProgressKept(*reopened);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreDenied,
                         ::testing::Values(Denial{"ReadOnlyFileAtStart", false, true},
                                           Denial{"ReadOnlyFileWhilePlaying", false, false},
                                           Denial{"ReadOnlyFolderAtStart", true, true},
                                           Denial{"ReadOnlyFolderWhilePlaying", true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
