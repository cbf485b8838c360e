// puppy: the game, its scenario runner, its scene checker, its soak run and its reference.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    // Past a file-size limit a write fails rather than killing the game: the store tells it once
    // and plays on, and an output file that cannot be finished is told and left as it was.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string command = "play";
    if (!args.empty() && (args[0] == "play" || args[0] == "scenario" || args[0] == "check" || args[0] == "soak" ||
                             args[0] == "describe")) {
        command = args[0];
        args.erase(args.begin());
    } else if (!args.empty() && !args[0].starts_with("-")) {
        std::fprintf(stderr, "puppy: unknown command \"%s\" (try puppy --help)\n", args[0].c_str());
        return 2;
    }
    try {
        if (command == "scenario") return app::scenarioCommand(args);
        if (command == "check") return app::checkCommand(args);
        if (command == "soak") return app::soakCommand(args);
        if (command == "describe") return app::describeCommand(args);
        return app::playCommand(args);
    } catch (const app::UsageError& e) {
        std::fprintf(stderr, "puppy %s: %s\n", command.c_str(), e.what());
        return 2;
    }
}
