#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/store/StoreError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The persistent map of string keys to 32-bit integers or strings that holds
// the player's progress. Every write is on disk when the call returns.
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
    // Stored exactly as given, replacing a value of either type. Throws StoreError
    // when the value could not be made durable.
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    // {key: int-or-string} of every stored key.
    nlohmann::json entries() const;
    // The file the store lives in; empty when it lives in memory.
    const std::string& path() const;

private:
    struct Statements;
    PrefStore(sqlite3* db, std::string path);
    void write(std::string_view key, const std::function<int(sqlite3_stmt*)>& bindValue);

    sqlite3* db_;
    std::string path_;
    std::unique_ptr<Statements> stmts_;
    std::string lastFailure_;  // what the last write failed with; empty once one is saved
    mutable std::mutex mutex_;
};

}  // namespace eng
