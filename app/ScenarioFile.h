#pragma once
// A scenario file read and checked whole before anything runs: a file that cannot be used is
// refused with one message naming the file and the JSON path of the fault.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Matcher.h"
#include "app/Query.h"
#include "platform/core/CallTarget.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvent.h"

namespace eng {
enum class ContactPhase;  // platform/physics/Physics.h
}

namespace app {

using ojson = nlohmann::ordered_json;

struct Check {
    Query query;
    Matcher matcher;
};

// Each step is read once, when the file is read, into one of these; running it reads nothing more
// from the file.
namespace step {

struct Frames {
    long count = 0;  // "seconds" is read into its frames
};
struct Until {
    std::vector<Check> checks;
    double within = 0;
    long frames = 0;
    double tolerance = 1e-4;
};
struct Expect {
    std::vector<Check> checks;
    double tolerance = 1e-4;
};
struct Print {
    std::vector<Query> queries;
};
struct Call {
    std::string name;  // "Type.Operation" as written
    eng::CallName call;
    std::string on;
    json arg;  // null when none is given
};
struct Set {
    struct Entry {
        Query target;
        json value;
    };
    std::vector<Entry> entries;  // in the file's order
};
struct Click {
    std::string path;
};
struct Axes {
    std::vector<std::pair<std::string, float>> values;
    bool keyboard = false;
};
struct Key {
    std::string key;
    bool down = true;  // press; false: release
};
struct Contact {
    eng::ContactPhase phase{};
    std::string phaseName;
    std::string a, b;
    std::optional<std::string> colliderA, colliderB;
};
struct Collide {
    std::string a, b;
    eng::Vec3 relativeVelocity{};
};
struct Overlap2D {
    bool exit = false;
    std::string phaseName;
    std::string a, b;
};
struct Drag {
    eng::PointerPhase phase = eng::PointerPhase::Drag;
    std::string phaseName;
    std::string on;
    eng::Vec2 delta{};
    std::string item;  // drop only
};
struct Move {
    std::vector<std::pair<std::string, eng::Vec3>> to;
};
struct Load {
    std::string name;
};

}  // namespace step

using StepAction =
    std::variant<step::Frames, step::Until, step::Expect, step::Print, step::Call, step::Set, step::Click, step::Axes,
                 step::Key, step::Contact, step::Collide, step::Overlap2D, step::Drag, step::Move, step::Load>;

struct Step {
    size_t index = 0;
    StepAction action;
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

// What a scenario file may say: its top-level keys, and the verbs of its steps.
const std::vector<std::string>& scenarioKeys();
std::vector<std::string> stepVerbs();

// "file: /steps/3: unknown verb \"jump\"".
std::string describe(const ScenarioError& e, const std::string& file);

// The most frames one step (or a headless run) may ask for: the frame counter and the loop
// counting them stay far from their limits.
constexpr long kMaxFrames = 2147483647;

// Frames that make `seconds` at `frameTime` each, rounded up, but 0.3 s of 0.02 s is 15, not 16;
// nullopt when that is more than kMaxFrames.
std::optional<long> framesFor(double seconds, double frameTime);
// "at most 42949672.94 s (2147483647 frames of 0.02 s)", for refusals.
std::string maxSecondsText(double frameTime);

}  // namespace app
