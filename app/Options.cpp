/*
 * Splits a subcommand's arguments into valued options, flags and positional names in a single
 * pass, checking them against the options the caller knows. Bad input throws a UsageError, and a
 * separate check lets callers refuse names that can't be read as files.
 */
#include "app/Options.h"

#include <filesystem>

namespace app {

Options parseOptions(const std::vector<std::string>& args, const std::vector<KnownOption>& known) {
    Options out;
    bool onlyFiles = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" counts as a positional name.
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
        // The first "=" splits, so --save=a=b gives the value a=b.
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
            // The next argument is taken whatever it looks like: --save --headless stores
            // "--headless" as the path.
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
        // Follows symbolic links, so a link to a regular file passes.
        auto status = std::filesystem::status(f, ec);
        if (!std::filesystem::exists(status)) throw UsageError(f + ": no such file");
        if (!std::filesystem::is_regular_file(status)) throw UsageError(f + ": not a regular file");
    }
}

}  // namespace app
