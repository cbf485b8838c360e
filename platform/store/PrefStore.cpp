/*
 * Keeps integer and text values by key in an SQLite table, with one mutex around reads and writes.
 * A write first goes into unsaved_, and saveUnsaved() then tries to put everything waiting there
 * into the table; reads look in unsaved_ first, so a value the disk refused is still seen. Before
 * each write followFile() checks that the path still names the file that was opened, and carries
 * the contents over if it does not. open() falls back to a store in memory when the file cannot be
 * used.
 */
#include "platform/store/PrefStore.h"

#include <sys/stat.h>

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

// Gives a null pointer when the SQL cannot be prepared, which prepareStatements() checks for. The
// persistent flag tells SQLite that the statement will be kept and used many times.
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
        // A SELECT left standing on a row would keep its read transaction open. Clearing the
        // bindings drops the pointers bindText() handed over without a copy.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

int bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // The statement runs and is reset before the view can change.
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Empty for another type or a number beyond 32 bits: a stored 3000000000 makes the caller fall
// back rather than receive a truncated value.
std::optional<int> asInt(sqlite3_stmt* stmt, int column) {
    if (sqlite3_column_type(stmt, column) != SQLITE_INTEGER) return std::nullopt;
    sqlite3_int64 value = sqlite3_column_int64(stmt, column);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::string> asText(sqlite3_stmt* stmt, int column) {
    // The type is checked first because sqlite3_column_text would convert an integer to text, and
    // a number would then pass for a string.
    if (sqlite3_column_type(stmt, column) != SQLITE_TEXT) return std::nullopt;
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text) return std::nullopt;
    // The length is asked for after the text, so it counts the UTF-8 bytes just fetched; a zero
    // byte inside the text does not cut it short.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

}  // namespace

// The statements shared by all calls, used under the store's lock. A null stmts_ means there is no
// usable database, and the methods test for that before touching one.
struct PrefStore::Statements {
    StmtPtr get;
    StmtPtr put;
    StmtPtr all;
};

// Takes over the open connection. If preparing fails it closes the connection itself, since no
// destructor runs for an object whose constructor throws; the message is copied first because it
// belongs to the connection.
PrefStore::PrefStore(sqlite3* db, std::string path, Notice notice)
    : db_(db), path_(std::move(path)), notice_(std::move(notice)), tellFailure_(notice_) {
    prepareStatements();
    if (!stmts_) {
        std::string message = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        throw StoreError("cannot prepare the store: " + message);
    }
    // Device and inode together identify the file itself, not its name; followFile() compares them
    // later. A store in memory has no path and skips this.
    struct stat st {};
    if (!path_.empty() && ::stat(path_.c_str(), &st) == 0) {
        device_ = st.st_dev;
        inode_ = st.st_ino;
    }
}

void PrefStore::prepareStatements() {
    // A single statement outside BEGIN is its own transaction: each write commits
    // (and is synced) on its own.
    stmts_ = std::make_unique<Statements>(Statements{
        prepare(db_, "SELECT value FROM prefs WHERE key = ?1"),
        prepare(
            db_,
            "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"),
        prepare(db_, "SELECT key, value FROM prefs WHERE typeof(key) = 'text' ORDER BY key"),
    });
    // All three or none, so that testing stmts_ alone is enough elsewhere.
    if (!stmts_->get || !stmts_->put || !stmts_->all) stmts_.reset();
}

PrefStore::~PrefStore() {
    // A last try for what the disk refused before.
    if (!unsaved_.empty() && stmts_) saveUnsaved();
    // Finalized before the close, because sqlite3_close refuses a connection that still has
    // statements.
    stmts_.reset();
    // Closing checkpoints the log back into the file.
    if (db_) sqlite3_close(db_);
}

// An empty function brings back the notice the store was created with. Whatever is set here is
// called by write() while mutex_ is held.
void PrefStore::onWriteFailure(Notice tell) {
    std::lock_guard lock(mutex_);
    tellFailure_ = tell ? std::move(tell) : notice_;
}

// The function runs inside write() after a successful save, with mutex_ still held; an empty one
// turns it off.
void PrefStore::onCommit(std::function<void()> committed) {
    std::lock_guard lock(mutex_);
    committed_ = std::move(committed);
}

std::unique_ptr<PrefStore> PrefStore::open(const std::string& path, Notice notice) {
    // Made callable here, so the code below can use it without checking.
    Notice say = notice ? std::move(notice) : Notice([](const std::string& line) { std::cerr << line << '\n'; });
    const std::string inMemoryOnly = "; progress is kept in memory for this run only.";

    storefile::Opened opened = storefile::openFile(path);
    // A file that is no store is renamed, not deleted, and the path is then opened a second time.
    // If the rename fails, the file is left alone and the run goes on in memory.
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
        opened = storefile::openFile(path);
    }
    // Reached after the first opening or after the second one that follows a move.
    if (opened.verdict != storefile::Verdict::Ready) {
        // A file that can still be read keeps the player's progress on screen for this run.
        auto saved = storefile::readOnly(path);
        auto store = inMemory();
        // inMemory() reports to stderr; the caller's notice replaces that before the copying
        // below, which could itself fail to write.
        store->notice_ = store->tellFailure_ = say;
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
    storefile::syncFolderOf(path);
    std::unique_ptr<PrefStore> store;
    try {
        // When the constructor throws it has already closed the connection, so the handler has
        // nothing to release.
        store.reset(new PrefStore(opened.db, path, say));
    } catch (const StoreError& e) {
        say("Cannot open store file '" + path + "' (" + e.what() + ")" + inMemoryOnly);
        return inMemory();
    }
    if (std::string line = storefile::unusableValues(store->db_, path); !line.empty()) say(line);
    return store;
}

// The empty path marks the store as having no file: followFile() returns at once and failure
// messages name the in-memory store instead.
std::unique_ptr<PrefStore> PrefStore::inMemory() {
    storefile::Opened opened = storefile::openMemory();
    if (opened.verdict != storefile::Verdict::Ready)
        throw StoreError("cannot create a store in memory: " + opened.reason);
    return std::unique_ptr<PrefStore>(
        new PrefStore(opened.db, {}, [](const std::string& line) { std::cerr << line << '\n'; }));
}

// The pointer leads into unsaved_ and holds only while the caller keeps mutex_ locked and the map
// unchanged.
const PrefStore::Value* PrefStore::unsaved(std::string_view key) const {
    auto it = unsaved_.find(key);
    return it == unsaved_.end() ? nullptr : &it->second;
}

// A waiting value decides alone, even with the wrong type: if text waits under the key, the
// fallback is returned although the table may still hold an older number.
int PrefStore::getInt(std::string_view key, int fallback) const {
    std::lock_guard lock(mutex_);
    if (const Value* v = unsaved(key)) return std::holds_alternative<int>(*v) ? std::get<int>(*v) : fallback;
    if (!stmts_) return fallback;
    sqlite3_stmt* stmt = stmts_->get.get();
    // Declared after the lock and so destroyed before it is released: the shared statement is
    // reset before another thread can use it.
    Rewind rewind{stmt};
    if (bindText(stmt, 1, key) != SQLITE_OK || sqlite3_step(stmt) != SQLITE_ROW) return fallback;
    return asInt(stmt, 0).value_or(fallback);
}

// Follows the same path as getInt(), but a stored number is not turned into text; it gives the
// fallback.
std::string PrefStore::getString(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(mutex_);
    if (const Value* v = unsaved(key))
        return std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(fallback);
    if (!stmts_) return std::string(fallback);
    sqlite3_stmt* stmt = stmts_->get.get();
    Rewind rewind{stmt};
    if (bindText(stmt, 1, key) != SQLITE_OK || sqlite3_step(stmt) != SQLITE_ROW) return std::string(fallback);
    return asText(stmt, 0).value_or(std::string(fallback));
}

bool PrefStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (unsaved(key)) return true;
    if (!stmts_) return false;
    sqlite3_stmt* stmt = stmts_->get.get();
    Rewind rewind{stmt};
    if (bindText(stmt, 1, key) != SQLITE_OK || sqlite3_step(stmt) != SQLITE_ROW) return false;
    // An entry no read can return counts as absent, so seeding may repair it.
    return asInt(stmt, 0) || asText(stmt, 0);
}

bool PrefStore::setInt(std::string_view key, int value) { return write(key, value); }

bool PrefStore::setString(std::string_view key, std::string_view value) { return write(key, std::string(value)); }

// False means the value is not on disk yet, though reads already return it; true means that
// everything waiting was saved with it. followFile() has to run before the insert, since it may
// fill unsaved_ with the old file's contents, and the new value must replace what came from there.
bool PrefStore::write(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    followFile();
    unsaved_.insert_or_assign(std::string(key), std::move(value));
    std::string failure = saveUnsaved();
    if (failure.empty()) {
        // Forgotten after a success, so the same failure is told again if it comes back later.
        lastFailure_.clear();
        if (committed_) committed_();
        return true;
    }
    // Told once: a full disk would otherwise fill the log line by line.
    if (failure != lastFailure_) {
        std::string where = path_.empty() ? std::string("the in-memory store") : "store file '" + path_ + "'";
        tellFailure_("Could not save '" + std::string(key) + "' in " + where + ": " + failure +
                     "; kept for this run, and saved with the next write that can be");
    }
    lastFailure_ = failure;
    return false;
}

// Returns an empty string on success, else the reason. unsaved_ is cleared only at the very end,
// so after a failure the next write tries all of it again.
std::string PrefStore::saveUnsaved() {
    if (!stmts_) return "the store file could not be opened again";
    auto failed = [&] {
        // Copied before the rollback, which would replace the connection's last error.
        std::string message = sqlite3_errmsg(db_);
        // Autocommit is off only inside an open transaction. After a failed BEGIN, a failed single
        // statement or a rollback by SQLite itself there is nothing to undo.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return message;
    };
    // One value is one statement, its own transaction; several go in together or not at all.
    const bool several = unsaved_.size() > 1;
    // IMMEDIATE takes the write lock now, so a database locked by another writer refuses here and
    // not halfway through the values.
    if (several && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    sqlite3_stmt* stmt = stmts_->put.get();
    for (const auto& [key, value] : unsaved_) {
        Rewind rewind{stmt};
        int rc = bindText(stmt, 1, key);
        if (rc == SQLITE_OK)
            rc = std::holds_alternative<int>(value) ? sqlite3_bind_int64(stmt, 2, std::get<int>(value))
                                                    : bindText(stmt, 2, std::get<std::string>(value));
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        // The upsert returns no rows, so SQLITE_DONE is its one good result; a failed bind ends up
        // here too.
        if (rc != SQLITE_DONE) return failed();
    }
    if (several && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    unsaved_.clear();
    return {};
}

// Notices a file deleted or replaced under the same path, where writes would go on into a file no
// name leads to. The old contents move into unsaved_, the path is opened again, and the
// saveUnsaved() that follows in write() stores them there. With stmts_ null it goes straight to
// the opening, so a failed one is tried again at each write.
void PrefStore::followFile() {
    if (path_.empty()) return;
    struct stat st {};
    if (stmts_ && ::stat(path_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_) return;
    // What the game holds: the file it had open, still readable while open, and what is not saved yet.
    const bool lost = stmts_ != nullptr;
    if (stmts_) {
        {
            sqlite3_stmt* all = stmts_->all.get();
            Rewind rewind{all};
            while (sqlite3_step(all) == SQLITE_ROW) {
                std::optional<std::string> key = asText(all, 0);
                // A waiting value is newer than the row and wins: with 3 in the file and 4
                // waiting, 4 stays.
                if (!key || unsaved_.count(*key)) continue;
                if (auto number = asInt(all, 1))
                    unsaved_.emplace(*key, *number);
                else if (auto text = asText(all, 1))
                    unsaved_.emplace(*key, *text);
            }
        }
        stmts_.reset();
    }
    if (db_) sqlite3_close(db_);
    // Nulled so that neither the destructor nor the next call closes it again if the opening below
    // fails.
    db_ = nullptr;
    storefile::Opened opened = storefile::openFile(path_);
    if (opened.verdict == storefile::Verdict::NotAStore) {
        try {
            std::string aside = storefile::moveAside(path_);
            tellFailure_("Store file '" + path_ + "' is not a valid progress store (" + opened.reason +
                         "); moved it to '" + aside + "'.");
            // Skipped when the move throws; the verdict then stays NotAStore and the check below
            // leaves the store without a database.
            opened = storefile::openFile(path_);
        } catch (const std::system_error&) {
        }
    }
    if (opened.verdict != storefile::Verdict::Ready) return;  // the write after says why, once
    db_ = opened.db;
    prepareStatements();
    // If preparing failed, stmts_ stays null, and the next write closes this connection and starts
    // over.
    if (!stmts_ || ::stat(path_.c_str(), &st) != 0) return;
    device_ = st.st_dev;
    inode_ = st.st_ino;
    // Told only when an open file was lost, not when a later write succeeds in opening the path
    // after earlier failures.
    if (lost)
        tellFailure_("Store file '" + path_ +
                     "' was deleted or replaced while the game ran; writing the game's progress to it again.");
}

// Builds one JSON object from the table and the waiting values. A row that is neither a 32-bit
// integer nor text is left out, in line with hasKey().
nlohmann::json PrefStore::entries() const {
    std::lock_guard lock(mutex_);
    nlohmann::json result = nlohmann::json::object();
    if (stmts_) {
        sqlite3_stmt* stmt = stmts_->all.get();
        Rewind rewind{stmt};
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::optional<std::string> key = asText(stmt, 0);
            if (!key) continue;
            if (auto number = asInt(stmt, 1)) {
                result[*key] = *number;
            } else if (auto text = asText(stmt, 1)) {
                result[*key] = *text;
            }
        }
    }
    // Laid over the rows last, so a waiting value replaces the saved one under the same key.
    for (const auto& entry : unsaved_) std::visit([&](const auto& v) { result[entry.first] = v; }, entry.second);
    return result;
}

const std::string& PrefStore::path() const { return path_; }

}  // namespace eng
