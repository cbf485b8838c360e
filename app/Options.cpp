/*
 * Splits a subcommand's arguments into options and positionals, and checks single values before
 * the command acts on them. Bad input ends in a UsageError, except that the number readers return
 * nothing and leave the wording to the caller. The path checks look at the file system at the time
 * of the call.
 */
#include "app/Options.h"

#include <charconv>
#include <filesystem>

#include "platform/core/RealText.h"

namespace app {

Options parseOptions(const std::vector<std::string>& args, const std::vector<KnownOption>& known) {
    Options out;
    bool onlyFiles = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" and an empty argument are positionals too.
        if (onlyFiles || a.size() < 2 || a[0] != '-') {
            out.positional.push_back(a);
            continue;
        }
        if (a == "--") {
            onlyFiles = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            out.help = true;
            continue;
        }
        std::string name = a, value;
        bool inlineValue = false;
        // The first "=" splits, so "--save=a=b" gives the value "a=b". Only "--" options are
        // split.
        if (auto eq = a.find('='); eq != std::string::npos && a.starts_with("--")) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        const KnownOption* option = nullptr;
        for (const auto& s : known)
            if (s.name == name) option = &s;
        if (!option) throw UsageError("unknown option " + name);
        if (!option->takesValue) {
            if (inlineValue) throw UsageError(name + " takes no value");
            out.flags.insert(name);
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
            // The next argument is taken whatever it looks like: in "--save --seed", "--seed" is
            // the path.
            value = args[++i];
        }
        // A repeated option keeps its last value.
        out.values[name] = value;
    }
    return out;
}

void requireRegularFiles(const std::vector<std::string>& files) {
    for (const auto& f : files) {
        std::error_code ec;
        // status follows links, so a link to a regular file passes.
        auto status = std::filesystem::status(f, ec);
        if (!std::filesystem::exists(status)) throw UsageError(f + ": no such file");
        if (!std::filesystem::is_regular_file(status)) throw UsageError(f + ": not a regular file");
    }
}

std::optional<unsigned long long> wholeNumber(std::string_view text) {
    unsigned long long v = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use, so "12x" is caught by the `end` test
    // and a number too large by `error`.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<double> realNumber(std::string_view text) { return eng::realFromText(text); }

// SQLite takes "" and ":memory:" for a store in memory and "file:..." for a URI, and the
// player's progress would be kept nowhere.
void requireSavePath(const std::string& path) {
    if (path.empty()) throw UsageError("--save needs a file path, got \"\"");
    if (path == ":memory:" || path.starts_with("file:"))
        throw UsageError("--save needs a file path, not a SQLite name, got \"" + path + "\"");
    // A bare "my.db" has an empty parent, meaning the current folder, and passes.
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        throw UsageError("--save: there is no folder " + folder.string() + " for the store");
}

namespace {

namespace fs = std::filesystem;

// The same file, however named: files that are there by what they are, others by where they
// would be made.
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ea, eb;
    // equivalent compares the files themselves, so hard links and symbolic links are seen through;
    // it needs files that exist.
    if (fs::exists(a, ea) && fs::exists(b, eb)) return fs::equivalent(a, b, ea);
    fs::path wa = fs::weakly_canonical(a, ea), wb = fs::weakly_canonical(b, eb);
    // When links cannot be resolved, the comparison falls back to the absolute path with "." and
    // ".." removed by text alone.
    if (ea) wa = fs::absolute(a).lexically_normal();
    if (eb) wb = fs::absolute(b).lexically_normal();
    return wa == wb;
}

}  // namespace

// The output is compared with the store and each companion name, so it is refused even before
// SQLite has made that companion. In the message `suffix + 1` skips the dash: "-wal" reads "its
// wal file".
void refuseStoreAsOutput(const std::string& option, const std::string& output, const std::string& store) {
    // SQLite keeps its log and shared memory beside the store, and a rollback journal while it writes.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        if (sameFile(output, store + suffix))
            throw UsageError(option + ": " + output + " is the progress store" +
                             (*suffix ? std::string(" (its ") + (suffix + 1) + " file)" : std::string()) +
                             "; name another file");
}

}  // namespace app
