#pragma once
// A scenario file read and checked whole before anything runs: a file that cannot be used is
// refused with one message naming the file and the JSON path of the fault.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Matcher.h"
#include "app/Query.h"

namespace app {

using ojson = nlohmann::ordered_json;

struct Check {
    Query query;
    Matcher matcher;
};

enum class Verb {
    Frames,
    Seconds,
    Until,
    Call,
    Set,
    Click,
    Axes,
    Press,
    Release,
    Contact,
    Collide,
    Overlap2D,
    Drag,
    Move,
    Load,
    Expect,
    Print
};

struct Step {
    size_t index = 0;
    Verb verb = Verb::Frames;
    std::string verbName;
    ojson body;                  // the step object as written, keys in the file's order
    std::vector<Check> checks;   // expect, until
    std::vector<Query> queries;  // print; set targets, in the order of `body["set"]`
    double tolerance = 1e-4;
};

struct SceneSource {
    std::string name;
    json inlineScene;  // an object in the scene file format, or null
    std::string file;  // else the file, resolved against the scenario's folder
};

struct Scenario {
    std::string file;  // as named on the command line
    std::string description;
    std::optional<uint64_t> seed;
    double frameTime = 0.02;
    double physicsStep = 0.02;
    bool injectedContacts = false;
    json prefs = json::object();
    std::vector<SceneSource> scenes;
    std::string start;
    std::vector<Step> steps;
};

// `pointer` is the JSON path of the fault ("/steps/3"), empty for the file as a whole.
struct ScenarioError : std::runtime_error {
    ScenarioError(std::string pointer, std::string message)
        : std::runtime_error(std::move(message)), pointer(std::move(pointer)) {}
    std::string pointer;
};

Scenario readScenario(const std::string& file);
Scenario parseScenario(const ojson& j, const std::string& file);

// "file: /steps/3: unknown verb \"jump\"".
std::string describe(const ScenarioError& e, const std::string& file);

// Frames that make `seconds` at `frameTime` each, rounded up, but 0.3 s of 0.02 s is 15, not 16.
long framesFor(double seconds, double frameTime);

}  // namespace app
