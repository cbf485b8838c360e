#pragma once
// The program's subcommands; each returns the exit status.
#include <string>
#include <vector>

namespace app {

int playCommand(const std::vector<std::string>& args);
int scenarioCommand(const std::vector<std::string>& args);
int checkCommand(const std::vector<std::string>& args);
int soakCommand(const std::vector<std::string>& args);
int describeCommand(const std::vector<std::string>& args);

// Each file of a scenario run in its own child process; the closing line sums them all. With
// `frameStats`, lines on how long the frames took come before it.
int runScenarioFiles(const std::vector<std::string>& files, const std::string& sceneDir, bool frameStats = false);

}  // namespace app
