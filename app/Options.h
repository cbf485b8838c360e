#pragma once
// Command-line options of one subcommand: "--name VALUE", "--name=VALUE", flags, and the rest.
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct KnownOption {
    std::string name;  // "--save"
    bool takesValue = false;
};

struct Options {
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    std::vector<std::string> positional;
    bool help = false;

    bool has(const std::string& name) const { return values.count(name) || flags.count(name); }
};

// One line for the user; the program exits with status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Options parseOptions(const std::vector<std::string>& args, const std::vector<KnownOption>& known);

// Throws a UsageError for the first name that is not a regular file: a FIFO or a device would
// make the reader wait, or never end.
void requireRegularFiles(const std::vector<std::string>& files);

// The whole text as a number, or nothing: decimal digits only for a whole number; a decimal
// number ("2", "0.5", "1e3", "-1") for a real one. No space, "+" or other base gets through.
std::optional<unsigned long long> wholeNumber(std::string_view text);
std::optional<double> realNumber(std::string_view text);

// --save names a file in a folder that is there; the game makes no folders for a path given.
// Throws a UsageError otherwise, or for a name SQLite would not keep in a file.
void requireSavePath(const std::string& path);

// Throws a UsageError when the file `option` names is the store at `store`, or its log or
// shared memory, by whatever name (a link, "./"): writing it would overwrite the progress.
void refuseStoreAsOutput(const std::string& option, const std::string& output, const std::string& store);

}  // namespace app
