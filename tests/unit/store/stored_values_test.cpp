/*
 * Checks what PrefStore returns for integers and strings, once on a store in memory and once on
 * one in a file. A test writes through `store`, then hands its expectations as a lambda to
 * checkAcrossReopen, which runs them on the open store and, for a file, again on a second store
 * opened from the same path. Lines the file store reports collect in `notices`, and the helper
 * fails if there are any. The lambdas can run twice, so they only read.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/store/PrefStore.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::PrefStore;

enum class Backing { Memory, File };

// Every case runs on a store in memory and on one in a file; the file store is
// also closed and reopened, so each value is checked as read back from disk.
class PrefStoreValues : public ::testing::TestWithParam<Backing> {
protected:
    void SetUp() override {
        if (GetParam() == Backing::Memory) {
            store = PrefStore::inMemory();
        } else {
            // The name must match the one checkAcrossReopen opens, or the second check would read
            // a different file.
            store = PrefStore::open(dir.file("progress.db"), record());
        }
    }

    // The callback captures the fixture, so a store that holds it must not outlive `notices`.
    PrefStore::Notice record() {
        return [this](const std::string& line) { notices.push_back(line); };
    }

    // Checks run twice: on the open store and, for a file, after reopening it.
    template <typename Check>
    void checkAcrossReopen(Check check) {
        check(*store);
        if (GetParam() == Backing::File) {
            // Closed before the next line because an assignment evaluates its right side first:
            // without this, the file would be opened a second time while the old store still had
            // it open.
            store.reset();
            store = PrefStore::open(dir.file("progress.db"), record());
            SCOPED_TRACE("after reopening");
            check(*store);
        }
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // vector.
        EXPECT_TRUE(notices.empty()) << notices.front();
    }

    // Members are destroyed in reverse order, so the store goes before the notices it reports to
    // and the folder its file is in.
    puppy_test::TempDir dir;
    std::vector<std::string> notices;
    std::unique_ptr<PrefStore> store;
};

TEST_P(PrefStoreValues, NeverWrittenKeysReadTheFallback) {
    // An unrelated entry keeps the store from being empty: a lookup that ignored the key would
    // give 3 here.
    store->setInt("Other", 3);
    checkAcrossReopen([](const PrefStore& s) {
        EXPECT_EQ(s.getInt("Cash"), 0);
        EXPECT_EQ(s.getInt("Cash", 16777215), 16777215);
        EXPECT_EQ(s.getString("CurrentEnv"), "");
        EXPECT_EQ(s.getString("CurrentEnv", "house"), "house");
        EXPECT_FALSE(s.hasKey("Cash"));
        EXPECT_FALSE(s.hasKey(""));
    });
}

TEST_P(PrefStoreValues, IntegersAndStringsAreSeparate) {
    store->setInt("Cash", 5);
    store->setString("Level", "7");  // digits stay a string
    store->setString("Empty", "");   // an empty string is a stored value, not a missing one
    checkAcrossReopen([](const PrefStore& s) {
        EXPECT_EQ(s.getInt("Cash", -1), 5);
        EXPECT_EQ(s.getString("Cash", "none"), "none");
        // The stored "7" is not parsed into a number, so the integer read gives its fallback.
        EXPECT_EQ(s.getInt("Level", -1), -1);
        EXPECT_EQ(s.getString("Level", "none"), "7");
        EXPECT_EQ(s.getString("Empty", "none"), "");
        EXPECT_EQ(s.getInt("Empty", -1), -1);
        EXPECT_TRUE(s.hasKey("Cash"));
        EXPECT_TRUE(s.hasKey("Level"));
        EXPECT_TRUE(s.hasKey("Empty"));
    });
}

TEST_P(PrefStoreValues, WritingReplacesAValueOfEitherType) {
    // A changes within one type, B goes from integer to string and C from string to integer; the
    // last write decides both value and type.
    store->setInt("A", 1);
    store->setInt("A", 2);
    store->setInt("B", 1);
    store->setString("B", "now text");
    store->setString("C", "text");
    store->setInt("C", 9);
    checkAcrossReopen([](const PrefStore& s) {
        EXPECT_EQ(s.getInt("A"), 2);
        EXPECT_EQ(s.getInt("B", -1), -1);
        EXPECT_EQ(s.getString("B"), "now text");
        EXPECT_EQ(s.getInt("C"), 9);
        EXPECT_EQ(s.getString("C", "none"), "none");
        EXPECT_EQ(s.entries(), (nlohmann::json{{"A", 2}, {"B", "now text"}, {"C", 9}}));
    });
}

TEST_P(PrefStoreValues, KeysAreCaseSensitive) {
    store->setInt("Cash", 1);
    store->setInt("cash", 2);
    store->setString("CASH", "three");
    checkAcrossReopen([](const PrefStore& s) {
        EXPECT_EQ(s.getInt("Cash"), 1);
        EXPECT_EQ(s.getInt("cash"), 2);
        EXPECT_EQ(s.getString("CASH"), "three");
        EXPECT_FALSE(s.hasKey("cASH"));
        // Three spellings make three entries, so no write replaced another.
        EXPECT_EQ(s.entries().size(), 3u);
    });
}

TEST_P(PrefStoreValues, IntegersAreStoredUnclamped) {
    const std::vector<int> values = {std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max(),
                                     -1,
                                     0,
                                     12,
                                     -16777215,
                                     16777215};
    for (std::size_t i = 0; i < values.size(); ++i) store->setInt("k" + std::to_string(i), values[i]);
    checkAcrossReopen([&](const PrefStore& s) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            // A fallback that differs from the value, so a lost write cannot pass.
            int fallback = values[i] == 7 ? 8 : 7;
            // None of the listed values is 7, so the fallback is 7 throughout; 8 would serve if 7
            // were added to the list.
            EXPECT_EQ(s.getInt("k" + std::to_string(i), fallback), values[i]) << "value " << values[i];
        }
    });
}

TEST_P(PrefStoreValues, OddKeysAndStringsRoundTripExactly) {
    struct Case {
        std::string key;
        std::string value;
    };
    // Strings with an embedded NUL are given their length, 3 + 1 + 6 = 10 for the key, since
    // construction from a plain literal would stop at the NUL.
    const std::vector<Case> cases = {
        {"quote'key", "it's \"quoted\""},    {"Robert'); DROP TABLE prefs;--", "x'); DELETE FROM prefs;--"},
        {"with space and ünïcödé", "Пёс 🐶"}, {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"long", std::string(100000, 'z')},  {"", "empty key"},
    };
    for (const Case& c : cases) store->setString(c.key, c.value);
    checkAcrossReopen([&](const PrefStore& s) {
        for (const Case& c : cases) {
            EXPECT_EQ(s.getString(c.key, "fallback"), c.value) << "key " << c.key;
            EXPECT_TRUE(s.hasKey(c.key)) << "key " << c.key;
        }
        EXPECT_FALSE(s.hasKey("nul")) << "a key must not end at an embedded NUL";
        EXPECT_EQ(s.entries().size(), cases.size());
    });
}

INSTANTIATE_TEST_SUITE_P(Backings, PrefStoreValues, ::testing::Values(Backing::Memory, Backing::File),
                         [](const auto& backing) { return backing.param == Backing::Memory ? "Memory" : "File"; });

}  // namespace
