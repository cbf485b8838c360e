/*
 * Keeps key-value progress in a SQLite table through three statements that are prepared once and
 * reused. Opening tries the file, then a fresh file if the old one is not a store, and finally a
 * store in memory, so that play can go on. Reads and writes take the mutex, step a shared
 * statement and rewind it. A failed lookup is answered with the fallback, while a failed write
 * throws StoreError.
 */
#include "platform/store/PrefStore.h"

#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

#include <sqlite3.h>

#include "platform/store/MoveAside.h"
#include "platform/store/StoreFile.h"

namespace eng {
namespace {

using StmtPtr = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Gives null on failure, which the constructor checks for all three statements.
// SQLITE_PREPARE_PERSISTENT tells SQLite that the statement will be kept and reused.
StmtPtr prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        raw = nullptr;
    }
    return StmtPtr(raw, &sqlite3_finalize);
}

// Leaves a shared statement ready for its next use however the call ends.
struct Rewind {
    sqlite3_stmt* stmt;
    ~Rewind() {
        sqlite3_reset(stmt);
        // Bound text is only borrowed, so the bindings must not outlive the call that supplied it.
        sqlite3_clear_bindings(stmt);
    }
};

int bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // The statement runs and is reset before the view can change.
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// SQLite integers have 64 bits. A stored 3000000000 yields nothing here instead of being cut to a
// wrong int, and a value stored as text is not converted.
std::optional<int> asInt(sqlite3_stmt* stmt, int column) {
    if (sqlite3_column_type(stmt, column) != SQLITE_INTEGER) return std::nullopt;
    sqlite3_int64 value = sqlite3_column_int64(stmt, column);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::string> asText(sqlite3_stmt* stmt, int column) {
    if (sqlite3_column_type(stmt, column) != SQLITE_TEXT) return std::nullopt;
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text) return std::nullopt;
    // The byte count is taken after sqlite3_column_text, whose result it measures, and it keeps
    // text with embedded zero bytes whole.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

}  // namespace

struct PrefStore::Statements {
    StmtPtr get;
    StmtPtr put;
    StmtPtr all;
};

// Takes over db: the destructor closes it, and so does the failure path below, because a
// constructor that throws gets no destructor call.
PrefStore::PrefStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {
    // A single statement outside BEGIN is its own transaction: each write commits
    // (and is synced) on its own.
    stmts_ = std::make_unique<Statements>(Statements{
        prepare(db_, "SELECT value FROM prefs WHERE key = ?1"),
        prepare(
            db_,
            "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"),
        prepare(db_, "SELECT key, value FROM prefs WHERE typeof(key) = 'text' ORDER BY key"),
    });
    if (!stmts_->get || !stmts_->put || !stmts_->all) {
        // Copied first, since the message belongs to the connection closed below. The statements
        // go before the close because sqlite3_close refuses while one is still alive.
        std::string message = sqlite3_errmsg(db_);
        stmts_.reset();
        sqlite3_close(db_);
        throw StoreError("cannot prepare the store: " + message);
    }
}

PrefStore::~PrefStore() {
    stmts_.reset();
    // Closing checkpoints the log back into the file.
    sqlite3_close(db_);
}

std::unique_ptr<PrefStore> PrefStore::open(const std::string& path, Notice notice) {
    auto say = [&](const std::string& line) {
        if (notice) {
            notice(line);
        } else {
            std::cerr << line << '\n';
        }
    };
    const std::string inMemoryOnly = "; progress is kept in memory for this run only.";

    storefile::Opened opened = storefile::openFile(path);
    if (opened.verdict == storefile::Verdict::NotAStore) {
        std::string aside;
        try {
            aside = storefile::moveAside(path);
        } catch (const std::system_error& e) {
            say("Store file '" + path + "' is not a valid progress store (" + opened.reason +
                ") and could not be moved aside (" + e.code().message() + ")" + inMemoryOnly);
            return inMemory();
        }
        say("Store file '" + path + "' is not a valid progress store (" + opened.reason + "); moved it to '" + aside +
            "' and started a fresh store.");
        // The old file has left this path, so the second try starts a new one; if that fails too,
        // the next block handles it.
        opened = storefile::openFile(path);
    }
    if (opened.verdict != storefile::Verdict::Ready) {
        // A file that can still be read keeps the player's progress on screen for this run.
        auto saved = storefile::readOnly(path);
        auto store = inMemory();
        for (const auto& [key, value] : saved) {
            if (const int* number = std::get_if<int>(&value)) {
                store->setInt(key, *number);
            } else {
                store->setString(key, std::get<std::string>(value));
            }
        }
        say("Cannot open store file '" + path + "' (" + opened.reason + ")" +
            (saved.empty() ? inMemoryOnly
                           : "; playing on with the " + std::to_string(saved.size()) +
                                 " values it holds, and progress is kept in memory for this run only."));
        return store;
    }
    // The file may just have been created, so its folder entry is synced before progress is
    // entrusted to it.
    storefile::syncFolderOf(path);
    std::unique_ptr<PrefStore> store;
    try {
        // The private constructor rules out std::make_unique. When it throws, it has already
        // closed opened.db.
        store.reset(new PrefStore(opened.db, path));
    } catch (const StoreError& e) {
        say("Cannot open store file '" + path + "' (" + e.what() + ")" + inMemoryOnly);
        return inMemory();
    }
    if (std::string line = storefile::unusableValues(store->db_, path); !line.empty()) say(line);
    return store;
}

std::unique_ptr<PrefStore> PrefStore::inMemory() {
    storefile::Opened opened = storefile::openMemory();
    if (opened.verdict != storefile::Verdict::Ready)
        throw StoreError("cannot create a store in memory: " + opened.reason);
    // The empty path marks a store in memory, for path() and for the wording of write errors.
    return std::unique_ptr<PrefStore>(new PrefStore(opened.db, {}));
}

int PrefStore::getInt(std::string_view key, int fallback) const {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* stmt = stmts_->get.get();
    // Declared after the lock, so it is destroyed first and the shared statement is rewound while
    // the mutex is still held.
    Rewind rewind{stmt};
    if (bindText(stmt, 1, key) != SQLITE_OK || sqlite3_step(stmt) != SQLITE_ROW) return fallback;
    return asInt(stmt, 0).value_or(fallback);
}

std::string PrefStore::getString(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* stmt = stmts_->get.get();
    Rewind rewind{stmt};
    if (bindText(stmt, 1, key) != SQLITE_OK || sqlite3_step(stmt) != SQLITE_ROW) return std::string(fallback);
    return asText(stmt, 0).value_or(std::string(fallback));
}

bool PrefStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* stmt = stmts_->get.get();
    Rewind rewind{stmt};
    if (bindText(stmt, 1, key) != SQLITE_OK || sqlite3_step(stmt) != SQLITE_ROW) return false;
    // An entry no read can return counts as absent, so seeding may repair it.
    return asInt(stmt, 0) || asText(stmt, 0);
}

void PrefStore::setInt(std::string_view key, int value) {
    write(key, [value](sqlite3_stmt* stmt) { return sqlite3_bind_int64(stmt, 2, value); });
}

void PrefStore::setString(std::string_view key, std::string_view value) {
    write(key, [value](sqlite3_stmt* stmt) { return bindText(stmt, 2, value); });
}

// Runs the shared upsert with the key as parameter 1 and lets bindValue fill parameter 2. A
// failure at one step skips the later ones, and rc carries it to the error path.
void PrefStore::write(std::string_view key, const std::function<int(sqlite3_stmt*)>& bindValue) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* stmt = stmts_->put.get();
    Rewind rewind{stmt};
    int rc = bindText(stmt, 1, key);
    if (rc == SQLITE_OK) rc = bindValue(stmt);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) {
        lastFailure_.clear();
        return;
    }
    // Read before the reset and rollback, which can replace the connection's message.
    std::string failure = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    // Autocommit being off means a transaction is still open after the failure; ending it lets
    // later writes commit on their own again.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // True when the same message comes twice with no successful save between: two full-disk
    // failures give false, then true, and a save starts this over.
    bool repeated = failure == lastFailure_;
    lastFailure_ = failure;
    std::string where = path_.empty() ? std::string("the in-memory store") : "store file '" + path_ + "'";
    throw StoreError("Could not save '" + std::string(key) + "' in " + where + ": " + failure, repeated);
}

nlohmann::json PrefStore::entries() const {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* stmt = stmts_->all.get();
    Rewind rewind{stmt};
    nlohmann::json result = nlohmann::json::object();
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::optional<std::string> key = asText(stmt, 0);
        if (!key) continue;
        // A value that is neither a 32-bit integer nor text is left out of the result.
        if (auto number = asInt(stmt, 1)) {
            result[*key] = *number;
        } else if (auto text = asText(stmt, 1)) {
            result[*key] = *text;
        }
    }
    return result;
}

const std::string& PrefStore::path() const { return path_; }

}  // namespace eng
