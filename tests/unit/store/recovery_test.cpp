/*
 * Checks what a PrefStore does when the file at its path is damaged, foreign, empty, locked,
 * unreachable or taken away mid-run. Tests put the path into some state, open a store on it, then
 * look at the notices it gave, the values it returns and the files left in a temporary folder.
 * Reopening the same path is how they tell what reached the disk from what the first store merely
 * held in memory. Notices gather in one list on the fixture, so a test that judges a later open by
 * itself clears the list first.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "platform/store/PrefStore.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::PrefStore;
using puppy_test::readBytes;
using puppy_test::writeBytes;
namespace fs = std::filesystem;

// Runs SQL on a file the way another program would, outside the store.
void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The text is copied before sqlite3_free releases it, and the database is closed before the
    // result is asserted, so a failing statement leaves no open handle or lock on the file.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

class StoreRecovery : public ::testing::Test {
protected:
    std::unique_ptr<PrefStore> openStore(const std::string& at) {
        // The callback holds a pointer to the fixture, so stores opened here belong to the running
        // test and should not outlive it.
        return PrefStore::open(at, [this](const std::string& line) { notices.push_back(line); });
    }

    puppy_test::TempDir dir;
    // Built from dir, so dir has to stay declared above it: members are initialised in declaration
    // order.
    const std::string path = dir.file("progress.db");
    std::vector<std::string> notices;
};

struct BadFile {
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits or underscores.
    const char* name;
    std::function<void(const std::string& path)> make;
};

class NotAStore : public StoreRecovery, public ::testing::WithParamInterface<BadFile> {};

TEST_P(NotAStore, IsMovedAsideWithItsBytesAndAFreshStoreTakesItsPlace) {
    GetParam().make(path);
    const std::string original = readBytes(path);
    // An assertion that fails inside make leaves only make, not this test. An empty file would
    // also be the wrong input, as a store adopts one instead of moving it aside.
    ASSERT_FALSE(original.empty());

    auto store = openStore(path);
    const std::string aside = path + ".corrupt-1";
    // This has to stop the test on failure, because the next lines index notices[0].
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("'" + path + "'"), std::string::npos) << notices[0];
    EXPECT_NE(notices[0].find("'" + aside + "'"), std::string::npos) << notices[0];
    EXPECT_EQ(notices[0].find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(readBytes(aside), original);

    EXPECT_EQ(store->path(), path);
    EXPECT_EQ(store->entries(), nlohmann::json::object());
    store->setInt("Cash", 40);
    store->setString("CurrentEnv", "garden");
    // The first store is closed before the second opens, so the values compared below must have
    // come from the file.
    store.reset();
    notices.clear();
    store = openStore(path);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(notices.empty()) << notices.front();
    EXPECT_EQ(store->entries(), (nlohmann::json{{"Cash", 40}, {"CurrentEnv", "garden"}}));
    EXPECT_EQ(readBytes(aside), original);
}

void makeTruncatedStore(const std::string& path) {
    {
        auto store = PrefStore::open(path, nullptr);
        // The values alone come to 500 * 200 = 100,000 bytes, so a third of the file keeps its
        // beginning but loses much of the data. The scope closes the store before the size is
        // taken.
        for (int i = 0; i < 500; ++i) store->setString("key" + std::to_string(i), std::string(200, 'v'));
    }
    fs::resize_file(path, fs::file_size(path) / 3);
}

INSTANTIATE_TEST_SUITE_P(
    Files, NotAStore,
    ::testing::Values(
        BadFile{"TextGarbage",
                [](const std::string& p) { writeBytes(p, "Cash=100\nActivity=3\nthis is not a store\n"); }},
        BadFile{"BinaryGarbage",
                [](const std::string& p) {
                    std::string bytes;
                    // A fixed formula gives the same bytes on every run: i = 0 gives 13, and i = 1
                    // gives 7932 % 251 = 151. The largest product, 4999 * 7919, still fits an int.
                    for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 251));
                    writeBytes(p, bytes);
                }},
        BadFile{"TruncatedStore", &makeTruncatedStore},
        BadFile{"OtherProgramsDatabase",
                [](const std::string& p) { runSql(p, "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
        BadFile{"OurTableBesideOtherData",
                [](const std::string& p) {
                    runSql(p,
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                           "CREATE TABLE scores (name TEXT)");
                }},
        BadFile{"PrefsWithOtherColumns",
                [](const std::string& p) { runSql(p, "CREATE TABLE prefs (name TEXT, score INTEGER)"); }},
        BadFile{"PrefsWithTypedValues",
                [](const std::string& p) { runSql(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER)"); }},
        BadFile{"PrefsIgnoringCase",
                [](const std::string& p) {
                    // With NOCASE on the primary key, 'Cash' and 'cash' would be one row, so two
                    // distinct keys could not both be stored.
                    runSql(p, "CREATE TABLE prefs (key TEXT COLLATE NOCASE PRIMARY KEY NOT NULL, value NOT NULL)");
                }},
        BadFile{"PrefsWithTrigger",
                [](const std::string& p) {
                    // The columns match the table in the case with other data beside it, but the
                    // trigger empties the table after each insert, so nothing saved there would
                    // last.
                    runSql(p,
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                           "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
                }},
        // The quick check misses it: the key reads as missing and the next write stores it twice.
        BadFile{"OneKeysBytesChanged",
                [](const std::string& p) {
                    {
                        auto store = PrefStore::open(p, nullptr);
                        store->setInt("Activity", 3);
                        store->setInt("Cash", 100);
                        store->setInt("UnlockedLevel", 2);
                        store->setInt("Zebra", 1);
                    }
                    // Read after the scope above has closed the store, as the key is searched for
                    // in the main file and not in a log beside it.
                    std::string bytes = readBytes(p);
                    auto at = bytes.find("UnlockedLevel");
                    ASSERT_NE(at, std::string::npos);
                    // The length stays the same, so only the order is broken: AnlockedLevel
                    // belongs between Activity and Cash, yet it keeps its old place between Cash
                    // and Zebra.
                    bytes[at] = 'A';
                    writeBytes(p, bytes);
                }},
        BadFile{"EmptyDatabaseOfAnotherProgram",
                [](const std::string& p) { runSql(p, "PRAGMA application_id = 1234; PRAGMA user_version = 1"); }}),
    [](const auto& named) { return std::string(named.param.name); });

TEST_F(StoreRecovery, NamesSqliteWouldTakeForMemoryOrAUriAreFilesLikeAnyOther) {
    const fs::path before = fs::current_path();
    // The names below are relative, so the files land in the temporary folder. The working
    // directory belongs to the whole process and is put back at the end.
    fs::current_path(fs::path(path).parent_path());
    for (const std::string name : {":memory:", "file:progress.db?mode=memory"}) {
        SCOPED_TRACE(name);
        // The temporary store closes at the end of this statement. A database in memory would
        // vanish with it, and the next open could not read 3.
        openStore(name)->setInt("UnlockedLevel", 3);
        EXPECT_EQ(openStore(name)->getInt("UnlockedLevel"), 3);
        EXPECT_TRUE(fs::exists(name));
    }
    EXPECT_EQ(openStore("")->path(), "") << "an empty name is no file: the store lives in memory";
    // The one notice comes from the empty name; the two odd file names opened without any.
    EXPECT_EQ(notices.size(), 1u);
    fs::current_path(before);
}

TEST_F(StoreRecovery, AdoptsAFileWithNothingInIt) {
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"empty file", [&] { writeBytes(path, ""); }},
        {"database without tables", [&] { runSql(path, "PRAGMA user_version = 3"); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // Clears away the store left by the case before, or the second case would run its SQL on a
        // finished store. Removing a missing file is no error, which the first round relies on.
        fs::remove(path);
        make();
        notices.clear();
        openStore(path)->setInt("Activity", 4);
        auto store = openStore(path);
        EXPECT_TRUE(notices.empty()) << notices.front();
        EXPECT_EQ(store->getInt("Activity"), 4);
        EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    }
}

TEST_F(StoreRecovery, EachCorruptionTakesTheNextFreeName) {
    writeBytes(path + ".corrupt-1", "someone else's file");
    writeBytes(path, "first garbage");
    // Moves the first garbage to .corrupt-2, since .corrupt-1 is taken, and leaves a fresh store
    // holding Cash. The next line overwrites that store, so Cash is gone at the end.
    openStore(path)->setInt("Cash", 1);
    writeBytes(path, "second garbage");
    auto store = openStore(path);

    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[0].find("'" + path + ".corrupt-2'"), std::string::npos) << notices[0];
    EXPECT_NE(notices[1].find("'" + path + ".corrupt-3'"), std::string::npos) << notices[1];
    EXPECT_EQ(readBytes(path + ".corrupt-1"), "someone else's file");
    EXPECT_EQ(readBytes(path + ".corrupt-2"), "first garbage");
    EXPECT_EQ(readBytes(path + ".corrupt-3"), "second garbage");
    EXPECT_FALSE(store->hasKey("Cash"));
}

TEST_F(StoreRecovery, SideFilesMoveWithTheFileTheyBelongTo) {
    writeBytes(path, "garbage");
    // SQLite finds a log by the database's name plus -wal. Left behind, this one would sit beside
    // the fresh store as if it were its own; moved, it keeps the suffix last so it still matches
    // the renamed file.
    writeBytes(path + "-wal", "a log that belongs to the garbage");
    auto store = openStore(path);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(readBytes(path + ".corrupt-1-wal"), "a log that belongs to the garbage");
    store->setInt("Cash", 5);
    store.reset();
    EXPECT_EQ(openStore(path)->getInt("Cash"), 5);
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(StoreRecovery, UnusableEntriesAreReportedAndReadAsDefaults) {
    {
        auto store = openStore(path);
        store->setInt("Cash", 10);
    }
    // A fraction, a number too big for a 32-bit int and a blob: none is an int or a string the
    // store can hand out. All three share a single notice.
    runSql(path, "INSERT INTO prefs VALUES ('Real', 1.5), ('Big', 4294967296), ('Blob', x'00ff')");
    auto store = openStore(path);
    ASSERT_EQ(notices.size(), 1u);
    for (const char* named : {"'Real'", "'Big'", "'Blob'", "progress.db"})
        EXPECT_NE(notices[0].find(named), std::string::npos) << named << " in: " << notices[0];
    EXPECT_EQ(notices[0].find("'Cash'"), std::string::npos) << notices[0];
    EXPECT_FALSE(fs::exists(path + ".corrupt-1")) << "a few bad entries do not cost the player the rest";

    EXPECT_EQ(store->getInt("Cash"), 10);
    // The default comes back, not a cut-down number: 4294967296 is 2^32, whose low 32 bits are 0.
    EXPECT_EQ(store->getInt("Big", 7), 7);
    EXPECT_EQ(store->getString("Blob", "d"), "d");
    EXPECT_FALSE(store->hasKey("Real"));
    EXPECT_EQ(store->entries(), (nlohmann::json{{"Cash", 10}}));
    // A bad entry does not block its key; a normal write replaces it.
    store->setInt("Real", 3);
    EXPECT_EQ(store->getInt("Real"), 3);
}

TEST_F(StoreRecovery, MissingFoldersAreCreated) {
    const std::string nested = dir.file("a/b/progress.db");
    openStore(nested)->setInt("Cash", 2);
    EXPECT_TRUE(notices.empty()) << notices.front();
    EXPECT_EQ(openStore(nested)->getInt("Cash"), 2);
}

TEST_F(StoreRecovery, APathThatCannotBeOpenedFallsBackToMemory) {
    writeBytes(dir.file("plain-file"), "in the way");
    fs::create_directory(dir.file("a-folder"));
    // The first path needs a folder where a plain file stands, so it cannot be created; the second
    // is itself a folder.
    const std::vector<std::string> paths = {dir.file("plain-file/progress.db"), dir.file("a-folder")};
    for (const std::string& bad : paths) {
        SCOPED_TRACE(bad);
        notices.clear();
        auto store = openStore(bad);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("'" + bad + "'"), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].find("memory"), std::string::npos) << notices[0];
        EXPECT_EQ(store->path(), "");
        store->setInt("Cash", 3);
        EXPECT_EQ(store->getInt("Cash"), 3);
    }
    EXPECT_TRUE(fs::is_directory(dir.file("a-folder"))) << "a folder is never moved aside";
    EXPECT_FALSE(fs::exists(dir.file("a-folder.corrupt-1")));
    EXPECT_EQ(readBytes(dir.file("plain-file")), "in the way");
}

// A write the file refuses (another program holds it locked) is kept for the run and told once;
// the next write that can saves it along with its own.
TEST_F(StoreRecovery, AFailedWriteIsKeptForTheRunAndSavedByTheNext) {
    auto store = openStore(path);
    std::vector<std::string> told;
    store->onWriteFailure([&](const std::string& line) { told.push_back(line); });
    store->setInt("Cash", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Another program holding the write lock past the store's patience.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->setInt("Cash", 2));
    EXPECT_FALSE(store->setString("Dog", "Rex"));
    // Two writes were refused but one line was told, and it names the key of the first.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("'Cash'"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(path), std::string::npos) << told[0];
    EXPECT_EQ(store->getInt("Cash"), 2);
    EXPECT_EQ(store->getString("Dog"), "Rex");
    EXPECT_TRUE(store->hasKey("Dog"));
    EXPECT_EQ(store->entries(), (nlohmann::json{{"Cash", 2}, {"Dog", "Rex"}}));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // This write succeeds once the lock is gone and carries the kept Cash and Dog with it, which
    // the second store then reads from disk.
    EXPECT_TRUE(store->setInt("Points", 3));
    EXPECT_EQ(openStore(path)->entries(), (nlohmann::json{{"Cash", 2}, {"Dog", "Rex"}, {"Points", 3}}));
    EXPECT_TRUE(notices.empty());
}

// Deleted, or another file put in its place, while the game runs: the next write notices,
// says so once, and writes everything the game holds to the path again.
TEST_F(StoreRecovery, AStoreFileDeletedOrReplacedIsWrittenAgainWhole) {
    for (bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "deleted");
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        auto store = openStore(path);
        std::vector<std::string> told;
        store->onWriteFailure([&](const std::string& line) { told.push_back(line); });
        store->setInt("Cash", 700);
        store->setString("Dog", "Rex");
        // Where an open file can be unlinked, the store's handle goes on working on a file that no
        // longer has a name, so a write could succeed and still be lost. Suffixes with no file are
        // skipped quietly.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
        if (replaced) {
            auto other = openStore(dir.file("other.db"));
            other->setInt("Cash", 5);
            other->setInt("Stranger", 1);
            // Closed before the rename, so its data is settled in the one file that is moved.
            other.reset();
            fs::rename(dir.file("other.db"), path);
        }
        EXPECT_TRUE(store->setInt("Points", 9));
        EXPECT_TRUE(store->setInt("Points", 10));
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("'" + path + "'"), std::string::npos) << told[0];
        EXPECT_NE(told[0].find("deleted or replaced"), std::string::npos) << told[0];
        nlohmann::json onDisk = openStore(path)->entries();
        // 700 is the running store's value; 5 would mean the replacement file's data had won.
        EXPECT_EQ(onDisk["Cash"], 700);
        EXPECT_EQ(onDisk["Dog"], "Rex");
        EXPECT_EQ(onDisk["Points"], 10);
    }
}

}  // namespace
