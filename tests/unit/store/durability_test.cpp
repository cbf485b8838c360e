#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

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

}  // namespace
