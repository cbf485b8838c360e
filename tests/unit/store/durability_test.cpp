#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/store/PrefStore.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::PrefStore;

// In a forked child: writes forever, reporting each acknowledged round over
// the pipe. Never returns into the test framework.
[[noreturn]] void writeUntilKilled(const std::string& path, int ackFd) {
    try {
        auto store = PrefStore::open(path, [](const std::string&) {});
        for (std::int32_t i = 0;; ++i) {
            store->setInt("int/" + std::to_string(i), i);
            store->setString("str/" + std::to_string(i), "value " + std::to_string(i * 7));
            store->setInt("Last", i);
            if (::write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(4);
        }
    } catch (...) {
        ::_exit(3);
    }
}

struct KillPoint {
    int acksBeforeKill;    // rounds the writer gets acknowledged before the kill is aimed
    useconds_t extraWait;  // then a little more, so the kill lands inside some write
};

class KilledWriter : public ::testing::TestWithParam<KillPoint> {};

TEST_P(KilledWriter, LosesNoAcknowledgedWriteAndLeavesAStoreThatOpens) {
    puppy_test::TempDir dir;
    const std::string path = dir.file("progress.db");
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        writeUntilKilled(path, fds[1]);
    }
    ::close(fds[1]);

    std::vector<std::int32_t> acked;
    auto readAck = [&] {
        std::int32_t i;
        if (::read(fds[0], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) return false;
        acked.push_back(i);
        return true;
    };
    while (static_cast<int>(acked.size()) < GetParam().acksBeforeKill && readAck()) {
    }
    ::usleep(GetParam().extraWait);
    ::kill(child, SIGKILL);
    // Acknowledgements already in the pipe count: the writer was told they were saved.
    while (readAck()) {
    }
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself, status " << status;
    ASSERT_GE(static_cast<int>(acked.size()), GetParam().acksBeforeKill);

    std::vector<std::string> notices;
    auto store = PrefStore::open(path, [&](const std::string& line) { notices.push_back(line); });
    EXPECT_TRUE(notices.empty()) << notices.front();
    EXPECT_EQ(store->path(), path);
    for (std::size_t n = 0; n < acked.size(); ++n) {
        std::int32_t i = acked[n];
        ASSERT_EQ(i, static_cast<std::int32_t>(n)) << "acknowledgements arrive in order";
        EXPECT_EQ(store->getInt("int/" + std::to_string(i), -1), i);
        EXPECT_EQ(store->getString("str/" + std::to_string(i)), "value " + std::to_string(i * 7));
    }
    if (!acked.empty()) {
        // The round after the last acknowledged one may have been saved without being reported.
        int last = store->getInt("Last", -1);
        EXPECT_TRUE(last == acked.back() || last == acked.back() + 1) << "Last = " << last;
    }
    // The recovered store takes new writes.
    store->setInt("after", 1);
    store.reset();
    EXPECT_EQ(PrefStore::open(path, nullptr)->getInt("after"), 1);
}

INSTANTIATE_TEST_SUITE_P(KillPoints, KilledWriter,
                         ::testing::Values(KillPoint{0, 0},  // while the store is being created
                                           KillPoint{0, 2000}, KillPoint{1, 0}, KillPoint{5, 300}, KillPoint{20, 50},
                                           KillPoint{40, 1000}, KillPoint{60, 0}));

// Every key the game keeps progress under, with the type it is kept as.
struct ProgressKey {
    std::string name;
    bool text;
};

std::vector<ProgressKey> progressKeys() {
    std::vector<ProgressKey> keys = {{"Activity", false},
                                     {"UnlockedLevel", false},
                                     {"CurrentEnv", true},
                                     {"ModePref", true},
                                     {"CurrentCharacter", false},
                                     {"Cash", false},
                                     {"status", false},
                                     {"ShowRating", false},
                                     {"POP", false},
                                     {"Points", false},
                                     {"Cars", false},
                                     {"FollowPlayer", false}};
    for (int i = 0; i < 4; ++i)
        for (const char* prefix : {"CarPrice", "CatPrice", "car"}) keys.push_back({prefix + std::to_string(i), false});
    return keys;
}

using Value = std::variant<int, std::string>;

// Write number `n` of the endless sequence: which key, and the value it stores. Values
// cover negatives, the 32-bit ends and texts from empty to longer than a few rows.
const ProgressKey& keyOf(const std::vector<ProgressKey>& keys, std::int32_t n) {
    return keys[static_cast<std::size_t>(n) % keys.size()];
}

Value valueOf(const std::vector<ProgressKey>& keys, std::int32_t n) {
    if (keyOf(keys, n).text)
        return std::string(static_cast<std::size_t>(n % 700), char('a' + n % 26)) + std::to_string(n);
    return static_cast<int>(static_cast<std::uint32_t>(n) * 2654435761u);
}

void put(PrefStore& store, const ProgressKey& key, const Value& value) {
    if (key.text) {
        store.setString(key.name, std::get<std::string>(value));
    } else {
        store.setInt(key.name, std::get<int>(value));
    }
}

std::optional<Value> stored(const PrefStore& store, const ProgressKey& key) {
    if (!store.hasKey(key.name)) return std::nullopt;
    if (key.text) return store.getString(key.name);
    return store.getInt(key.name);
}

std::string show(const std::optional<Value>& v) {
    if (!v) return "(absent)";
    if (const int* i = std::get_if<int>(&*v)) return std::to_string(*i);
    const std::string& text = std::get<std::string>(*v);
    return "\"" + text.substr(0, 12) + "...\" (" + std::to_string(text.size()) + " chars)";
}

// In a forked child: goes on with the sequence from write `first`, reporting each write
// once it returns. Never returns into the test framework.
[[noreturn]] void writeProgressUntilKilled(const std::string& path, std::int32_t first, int ackFd) {
    try {
        const std::vector<ProgressKey> keys = progressKeys();
        auto store = PrefStore::open(path, [](const std::string&) { ::_exit(5); });
        for (std::int32_t n = first;; ++n) {
            put(*store, keyOf(keys, n), valueOf(keys, n));
            if (::write(ackFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(4);
        }
    } catch (...) {
        ::_exit(3);
    }
}

// The file as another program sees it: SQLite's own full check.
std::string integrityOf(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::string result;
    if (rc == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
                return 0;
            },
            &result, nullptr);
        if (result.empty()) result = sqlite3_errmsg(db);
    } else {
        result = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
    sqlite3_close(db);
    return result;
}

unsigned long settingOr(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

// One store file, killed a few hundred times at random moments: while it is being
// created, reopened after the last kill, or in the middle of any write.
// PUPPY_STORE_KILLS sets how many kills, PUPPY_STORE_KILL_SEED replays a failed run.
TEST(KilledProgressWriter, KeepsEveryAcknowledgedWriteAcrossRandomKills) {
    const unsigned long kills = settingOr("PUPPY_STORE_KILLS", 300);
    const unsigned long seed = settingOr("PUPPY_STORE_KILL_SEED", std::random_device{}());
    SCOPED_TRACE("PUPPY_STORE_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    // The kill is aimed after a number of acknowledged writes (none: while the store opens)
    // and lands a little later, anywhere in the write under way.
    std::uniform_int_distribution<int> acksFirst(-3, 5);
    std::uniform_int_distribution<useconds_t> thenWait(0, 1500);

    puppy_test::TempDir dir;
    const std::string path = dir.file("progress.db");
    const std::vector<ProgressKey> keys = progressKeys();
    std::map<std::string, Value> acknowledged;
    std::int32_t next = 0;  // the first write not yet acknowledged
    unsigned long writes = 0, killedInWrite = 0;
    const auto started = std::chrono::steady_clock::now();

    for (unsigned long round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1) + " of " + std::to_string(kills));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            writeProgressUntilKilled(path, next, fds[1]);
        }
        ::close(fds[1]);
        const std::int32_t firstOfRound = next;
        const std::int32_t aimAt = next + std::max(0, acksFirst(random));
        std::int32_t n;
        auto readAck = [&] {
            if (::read(fds[0], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) return false;
            EXPECT_EQ(n, next) << "acknowledgements arrive in order";
            acknowledged[keyOf(keys, n).name] = valueOf(keys, n);
            ++next;
            return true;
        };
        while (next < aimAt && readAck()) {
        }
        ::usleep(thenWait(random));
        ::kill(child, SIGKILL);
        // Acknowledgements already in the pipe count: the writer was told they were saved.
        while (readAck()) {
        }
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status;
        writes += static_cast<unsigned long>(next - firstOfRound);
        if (next > firstOfRound) ++killedInWrite;
        ASSERT_GE(next, aimAt);

        // A kill before the store made its file leaves nothing to check.
        if (std::filesystem::exists(path) || next > 0) {
            ASSERT_EQ(integrityOf(path), "ok");
        }
        std::vector<std::string> notices;
        auto store = PrefStore::open(path, [&](const std::string& line) { notices.push_back(line); });
        ASSERT_TRUE(notices.empty()) << notices.front();
        ASSERT_EQ(store->path(), path) << "the store fell back to memory";
        // The write the kill interrupted may have landed without being acknowledged.
        const ProgressKey& inFlight = keyOf(keys, next);
        for (const ProgressKey& key : keys) {
            std::optional<Value> want;
            if (auto it = acknowledged.find(key.name); it != acknowledged.end()) want = it->second;
            std::optional<Value> got = stored(*store, key);
            if (got == want) continue;
            if (key.name == inFlight.name && got == valueOf(keys, next)) continue;
            FAIL() << "'" << key.name << "' holds " << show(got) << ", acknowledged " << show(want) << "; " << next
                   << " writes acknowledged so far";
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "[ store    ] %lu kills survived (%lu after the writer's first save of the run), %lu acknowledged "
        "writes, %lu key checks after reopening, %.1f s\n",
        kills, killedInWrite, writes, kills * keys.size(), seconds);
}

}  // namespace
