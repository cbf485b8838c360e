/*
 * Feeds arbitrary bytes to the preference store as its file on disk and checks what comes back.
 * The bytes go into an emptied scratch directory, the store opens them, its listing is compared
 * with its typed reads, and two values are saved. The file is then opened a second time to see
 * that those values lasted.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/FuzzEntries.h"
#include "platform/store/PrefStore.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each entry reads back, through the typed reads, as the listing gave it.
void requireReadable(const eng::PrefStore& store) {
    nlohmann::json all = store.entries();
    for (const auto& [key, value] : all.items()) {
        if (value.is_string()) {
            require(store.getString(key, "\x01") == value.get<std::string>(), "a listed string reads back");
            // The fallback has to come back even when the text looks like a number: for a listed
            // "12" this read must give -7, not 12.
            require(store.getInt(key, -7) == -7, "a string does not read as an integer");
        } else {
            require(store.getInt(key, -7) == value.get<int>(), "a listed integer reads back");
        }
        require(store.hasKey(key), "a listed key is present");
    }
}

}  // namespace

void storeFile(std::string_view bytes) {
    const fs::path dir = fs::path(scratchDir()) / "store";
    // A progress.db.corrupt-1 left by an earlier input would be compared with the present bytes
    // and fail the check below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "progress.db";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    std::vector<std::string> notices;
    auto note = [&](const std::string& line) { notices.push_back(line); };
    bool saved = false;
    {
        auto store = eng::PrefStore::open(file.string(), note);
        saved = !store->path().empty();
        // A file that is not a store is kept, byte for byte, beside the fresh one.
        if (fs::exists(dir / "progress.db.corrupt-1"))
            require(contents(dir / "progress.db.corrupt-1") == bytes, "a refused store file is kept unchanged");
        requireReadable(*store);
        try {
            store->setInt("fuzz.int", 7);
            store->setString("fuzz.text", "seven");
        } catch (const eng::StoreError&) {
            // Failing to save is an accepted outcome; it only turns off the checks on the two
            // saved values.
            saved = false;
        }
        if (saved) {
            require(store->getInt("fuzz.int") == 7 && store->getString("fuzz.text") == "seven",
                    "a saved value reads back");
        }
    }
    auto again = eng::PrefStore::open(file.string(), note);
    requireReadable(*again);
    if (saved && !again->path().empty())
        require(again->getInt("fuzz.int") == 7 && again->getString("fuzz.text") == "seven",
                "a saved value is there when the store is opened again");
    // Let go before the directory is deleted, so that this store is not still using the file.
    again.reset();
    fs::remove_all(dir);
}

}  // namespace fuzz
