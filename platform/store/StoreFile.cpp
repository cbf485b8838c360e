#include "platform/store/StoreFile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <sqlite3.h>

namespace eng::storefile {
namespace {

// Marks a database file as ours, so another program's file is never adopted.
constexpr std::int32_t kApplicationId = 0x50757079;  // "Pupy"

// The value column has no declared type, so SQLite keeps each value exactly as
// bound: an integer stays an integer and a digit string stays a string.
constexpr const char* kCreateTable = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

using DbPtr = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

struct Failure {
    int code;
    std::string message;
};

bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a query that yields at most a few short rows, as text.
std::optional<Failure> query(sqlite3* db, const char* sql, std::vector<std::vector<std::string>>& rows) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(raw, &sqlite3_finalize);
    if (rc != SQLITE_OK) return Failure{sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(raw); ++i) {
            const unsigned char* text = sqlite3_column_text(raw, i);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) return Failure{sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
    return std::nullopt;
}

Opened failed(const Failure& failure) {
    return {nullptr, isDamage(failure.code) ? Verdict::NotAStore : Verdict::CannotOpen, failure.message};
}

Opened notAStore(std::string reason) { return {nullptr, Verdict::NotAStore, std::move(reason)}; }

// Why the prefs table is not the one we create, or empty when it is.
std::string shapeProblem(sqlite3* db, std::optional<Failure>& failure) {
    std::vector<std::vector<std::string>> columns;
    if ((failure = query(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid", columns))) return {};
    const std::vector<std::vector<std::string>> expected = {{"key", "TEXT", "1"}, {"value", "", "0"}};
    if (columns != expected) return "its prefs table has columns other than (key TEXT PRIMARY KEY, value)";
    // A case-insensitive key would merge keys that differ only in case.
    std::vector<std::vector<std::string>> collation;
    if ((failure = query(db,
                         "SELECT coll FROM pragma_index_xinfo((SELECT name FROM pragma_index_list('prefs') "
                         "WHERE origin = 'pk')) WHERE key = 1",
                         collation)))
        return {};
    if (collation != std::vector<std::vector<std::string>>{{"BINARY"}})
        return "its prefs table does not compare keys case-sensitively";
    return {};
}

// Whether the open database is one of our stores, creating the table when the
// database is empty.
Opened vet(DbPtr db) {
    std::vector<std::vector<std::string>> rows;
    // The full check: the quick one does not see keys out of order, and a key out of order
    // reads as missing and is written a second time.
    if (auto failure = query(db.get(), "PRAGMA integrity_check", rows)) return failed(*failure);
    if (rows.empty() || rows.front() != std::vector<std::string>{"ok"})
        return notAStore("it is damaged: " + (rows.empty() ? std::string("no check result") : rows.front().front()));

    rows.clear();
    if (auto failure = query(db.get(), "PRAGMA application_id", rows)) return failed(*failure);
    std::int64_t appId = rows.empty() ? 0 : std::stoll(rows.front().front());
    if (appId != 0 && appId != kApplicationId) return notAStore("it belongs to another program");

    rows.clear();
    if (auto failure =
            query(db.get(), "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", rows))
        return failed(*failure);
    bool hasTable = false;
    for (const auto& row : rows) {
        if (row == std::vector<std::string>{"table", "prefs"}) {
            hasTable = true;
        } else {
            return notAStore("it holds other data (" + row[0] + " '" + row[1] + "')");
        }
    }
    if (hasTable) {
        std::optional<Failure> failure;
        std::string problem = shapeProblem(db.get(), failure);
        if (failure) return failed(*failure);
        if (!problem.empty()) return notAStore(problem);
    }

    // WAL: a commit costs one sync of the log rather than the three or so that a
    // rollback journal needs, and with synchronous=FULL the log is synced before
    // every commit returns, so a killed process loses nothing it was told was saved.
    // The log travels with the file when one is moved aside.
    rows.clear();
    if (auto failure = query(db.get(), "PRAGMA journal_mode = WAL", rows)) return failed(*failure);
    rows.clear();
    if (auto failure = query(db.get(), "PRAGMA synchronous = FULL", rows)) return failed(*failure);

    if (!hasTable) {
        std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                             "; PRAGMA application_id = " + std::to_string(kApplicationId) + "; COMMIT;";
        char* error = nullptr;
        if (sqlite3_exec(db.get(), create.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return {nullptr, Verdict::CannotOpen, "cannot create the store in it: " + message};
        }
    }
    return {db.release(), Verdict::Ready, {}};
}

DbPtr connect(const char* name, int flags, std::string& error) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name, &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    DbPtr db(raw, &sqlite3_close);
    if (rc != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return DbPtr(nullptr, &sqlite3_close);
    }
    sqlite3_extended_result_codes(raw, 1);
    // Another copy of the game holding the file briefly should not fail a write.
    sqlite3_busy_timeout(raw, 1000);
    // The file is outside input: no schema tricks, no writes to sqlite_schema.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    return db;
}

// SQLite is not even pointed at a file that does not start like a database:
// it would go looking for a log beside it and, on closing, might discard one.
bool looksLikeDatabase(const std::string& path) {
    static constexpr char kMagic[] = "SQLite format 3";  // with its NUL, the first 16 bytes
    char header[sizeof kMagic] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // missing: SQLite creates it; unreadable: SQLite says why
    in.read(header, sizeof header);
    if (in.gcount() == 0) return true;  // an empty file is an empty database
    return in.gcount() == sizeof header && std::memcmp(header, kMagic, sizeof header) == 0;
}

}  // namespace

Opened openFile(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) return {nullptr, Verdict::CannotOpen, "no file named"};
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) return {nullptr, Verdict::CannotOpen, "it is not a file"};
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) return {nullptr, Verdict::CannotOpen, "cannot create its folder: " + ec.message()};
    }

    if (!looksLikeDatabase(path)) return notAStore("it is not a SQLite database");

    // Always a file: "" and ":memory:" would be a store in memory, and a relative "file:..."
    // a URI wherever SQLite is built to take them; a name starting "./" is neither.
    std::string name = fs::path(path).is_absolute() ? path : "./" + path;
    std::string error;
    DbPtr db = connect(name.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!db) return {nullptr, Verdict::CannotOpen, error};
    if (sqlite3_db_readonly(db.get(), "main") == 1) return {nullptr, Verdict::CannotOpen, "it is read-only"};
    // Until the file is known to be ours, closing it must leave its log alone.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Opened opened = vet(std::move(db));
    if (opened.db) sqlite3_db_config(opened.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return opened;
}

Opened openMemory() {
    std::string error;
    DbPtr db = connect(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, error);
    if (!db) return {nullptr, Verdict::CannotOpen, error};
    return vet(std::move(db));
}

namespace {

using Values = std::vector<std::pair<std::string, std::variant<int, std::string>>>;

// "file:" name of a path, for SQLite's URI options.
std::string uriOf(const std::string& absolute) {
    std::string uri = "file:";
    for (char c : absolute) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri;
}

std::optional<Values> readValues(const char* name, int flags) {
    std::string error;
    DbPtr db = connect(name, flags, error);
    if (!db) return std::nullopt;
    // Only a file that is one of our stores: another program's data is not progress.
    std::vector<std::vector<std::string>> rows;
    if (query(db.get(), "PRAGMA application_id", rows) || rows.empty() ||
        std::stoll(rows.front().front()) != kApplicationId)
        return std::nullopt;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db.get(), "SELECT key, value FROM prefs WHERE typeof(key) = 'text'", -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(raw, &sqlite3_finalize);
    if (rc != SQLITE_OK) return std::nullopt;
    Values values;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        if (sqlite3_column_type(raw, 1) == SQLITE_TEXT) {
            const unsigned char* text = sqlite3_column_text(raw, 1);
            values.emplace_back(std::move(key), std::string(reinterpret_cast<const char*>(text),
                                                            static_cast<std::size_t>(sqlite3_column_bytes(raw, 1))));
        } else if (sqlite3_column_type(raw, 1) == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(raw, 1);
            if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
                values.emplace_back(std::move(key), static_cast<int>(v));
        }
    }
    if (rc != SQLITE_DONE) return std::nullopt;
    return values;
}

}  // namespace

std::vector<std::pair<std::string, std::variant<int, std::string>>> readOnly(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || !looksLikeDatabase(path)) return {};
    std::string absolute = fs::absolute(path, ec).string();
    if (ec) return {};
    if (auto values = readValues(absolute.c_str(), SQLITE_OPEN_READONLY)) return *values;
    // In a folder we cannot write, SQLite cannot make the index its log needs; with no log
    // left behind, the file alone is the whole store and is read as one that never changes.
    if (fs::file_size(path + "-wal", ec) > 0 && !ec) return {};
    std::string uri = uriOf(absolute) + "?immutable=1";
    return readValues(uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI).value_or(Values{});
}

std::string unusableValues(sqlite3* db, const std::string& path) {
    std::vector<std::vector<std::string>> rows;
    // Keys are matched by their text only; a value usable as a setting is a text
    // or an integer that fits 32 bits.
    std::string sql =
        "SELECT quote(key), substr(quote(value), 1, 40) FROM prefs WHERE typeof(key) <> 'text' OR NOT ("
        "typeof(value) = 'text' OR (typeof(value) = 'integer' AND value BETWEEN " +
        std::to_string(std::numeric_limits<std::int32_t>::min()) + " AND " +
        std::to_string(std::numeric_limits<std::int32_t>::max()) + ")) ORDER BY key";
    if (query(db, sql.c_str(), rows) || rows.empty()) return {};
    std::string line = "Store file '" + path + "': " + std::to_string(rows.size()) +
                       (rows.size() == 1 ? " entry is" : " entries are") +
                       " not a 32-bit integer or a text and will read as the default:";
    for (std::size_t i = 0; i < rows.size(); ++i) line += (i ? ", " : " ") + rows[i][0] + " = " + rows[i][1];
    return line;
}

}  // namespace eng::storefile
