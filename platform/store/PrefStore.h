#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/store/StoreError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The persistent map of string keys to 32-bit integers or strings that holds
// the player's progress. Every write is on disk when the call returns, or, when the
// disk refuses it, kept for the run: reads return it, the failure is told once
// (until a write succeeds again), and the next write saves it along with its own.
// A store file deleted or replaced while the game runs is noticed at the next write,
// told once, and written again whole from what the game holds.
class PrefStore {
public:
    using Notice = std::function<void(const std::string&)>;

    // Opens (creating if needed) the store file. A file that is not a valid store
    // is never overwritten or deleted: it is moved aside next to itself
    // ("progress.db.corrupt-1", first free number), `notice` gets one line naming
    // both paths, and a fresh store is created at `path`. When the path cannot be
    // opened at all, `notice` says so and the store lives in memory.
    // A missing `notice` writes to stderr.
    static std::unique_ptr<PrefStore> open(const std::string& path, Notice notice);
    static std::unique_ptr<PrefStore> inMemory();

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Keys are case-sensitive. A value of the other type, or a missing key, reads
    // as the fallback; so does any read the database fails to answer.
    int getInt(std::string_view key, int fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    // Stored exactly as given, replacing a value of either type; never throws. True when
    // it is on disk, false when it is kept for the run only (see above).
    bool setInt(std::string_view key, int value);
    bool setString(std::string_view key, std::string_view value);
    // Where failures to save are told (the engine's log, in a game); by default the
    // `notice` given to open().
    void onWriteFailure(Notice tell);
    // Called after each write that reached the file (the browser copies the file to its own
    // storage then); it runs under the store's lock, so it must not use the store.
    void onCommit(std::function<void()> committed);
    bool hasKey(std::string_view key) const;
    // {key: int-or-string} of every stored key.
    nlohmann::json entries() const;
    // The file the store lives in; empty when it lives in memory.
    const std::string& path() const;

private:
    struct Statements;
    using Value = std::variant<int, std::string>;
    PrefStore(sqlite3* db, std::string path, Notice notice);
    void prepareStatements();
    bool write(std::string_view key, Value value);
    // Puts every unsaved value in the file; the failure's words, or empty.
    std::string saveUnsaved();
    // The file at the path is still the one open, or has been made so again.
    void followFile();
    const Value* unsaved(std::string_view key) const;

    sqlite3* db_;
    std::string path_;
    Notice notice_;
    Notice tellFailure_;
    std::function<void()> committed_;
    std::unique_ptr<Statements> stmts_;
    // Written, not yet on disk; read before the file.
    std::map<std::string, Value, std::less<>> unsaved_;
    std::string lastFailure_;  // what the last write failed with; empty once one is saved
    dev_t device_ = 0;         // the open file, to notice another in its place
    ino_t inode_ = 0;
    mutable std::mutex mutex_;
};

}  // namespace eng
