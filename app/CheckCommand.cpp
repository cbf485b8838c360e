/*
 * Prints the faults of each scene file named, or an ok line for a file with none, and folds the
 * results into one exit status. The names are checked up front, so a bad name stops the command
 * before a report line is printed.
 */
#include <cstdio>

#include "app/Commands.h"
#include "app/Options.h"
#include "app/ValueText.h"
#include "app/Version.h"
#include "platform/scene/SceneManager.h"

namespace app {

namespace {

const char* kUsage =
    "usage: puppy check FILE...\n"
    "Reads scene files and reports every fault found, one line each, without running them.\n"
    "Exit status: 0 no faults, 1 a file has faults, 2 a file is missing.\n";

}  // namespace

int checkCommand(const std::vector<std::string>& args) {
    Options opts = parseOptions(args, {});
    if (opts.help) {
        std::printf("puppy %s\n%s", version(), kUsage);
        return 0;
    }
    if (opts.positional.empty()) throw UsageError("name at least one scene file");
    requireRegularFiles(opts.positional);
    bool anyFault = false;
    for (const auto& f : opts.positional) {
        std::vector<std::string> faults = eng::checkSceneFile(f);
        for (const auto& line : faults) std::printf("%s\n", printable(line).c_str());
        if (faults.empty()) std::printf("%s: ok\n", f.c_str());
        // Sticky across files: a fault in the first of three gives status 1 even when the last two
        // are ok.
        anyFault = anyFault || !faults.empty();
    }
    return anyFault ? 1 : 0;
}

}  // namespace app
