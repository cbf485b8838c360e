#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

// Opening and vetting the database behind a PrefStore.
namespace eng::storefile {

enum class Verdict { Ready, NotAStore, CannotOpen };

struct Opened {
    sqlite3* db = nullptr;  // set (and owned by the caller) only when Ready
    Verdict verdict = Verdict::CannotOpen;
    std::string reason;  // why not Ready, in words for the player's log
};

// Opens `path`, checks that it is one of our stores (an empty database is
// adopted) and readies it for durable writes.
Opened openFile(const std::string& path);
// A store that lives only as long as the process.
Opened openMemory();

// The usable values of a store file that cannot be opened for writing, read without
// changing it; empty when it cannot be read either or is not one of our stores.
std::vector<std::pair<std::string, std::variant<int, std::string>>> readOnly(const std::string& path);

// One line naming the stored values that are neither 32-bit integers nor
// texts (they read as defaults), or empty when there are none.
std::string unusableValues(sqlite3* db, const std::string& path);

}  // namespace eng::storefile
