#pragma once
// Scenario queries ("UI/Win:active", "sounds[-1].clip", "AM:ActivityManager.Activity[4]"):
// parsed once when the file is read, then read against the live engine.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace app {

using json = nlohmann::json;

// One step into a value: an index ([2], [-1] from the end) or a member (.text).
struct Accessor {
    std::optional<long> index;
    std::string member;
};

struct Query {
    enum class Source { Pref, Time, Audio, Scene, Physics, Ui, Static, Log, Speech, Sounds, Urls, Object };
    Source source = Source::Object;
    std::string text;      // as written in the file
    std::string name;      // pref key, or the member of time:, audio:, scene:, physics:, ui:
    std::string path;      // object path
    std::string property;  // an object's own value ("active", "position", ...); empty for a component
    std::string type;      // component type, or the type holding a static
    std::string member;    // component or static member, may hold dots ("clip.walk.speed"); empty: presence
    std::vector<Accessor> accessors;
};

struct QueryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws QueryError naming what is wrong with the text.
Query parseQuery(const std::string& text);

// Every form of query the parser takes, as a reader writes it: "log", "pref:Key", "ui:covered",
// "static:Type.member", "path:inView", "path:Type.member".
std::vector<std::string> queryForms();

// True for the object values a `set` step may write.
bool isSettable(const Query& q);

struct QueryValue {
    json value;
    std::string error;   // the query could not be read (no such object, component, member)
    bool lines = false;  // the engine log: `contains` looks inside its lines
    bool ok() const { return error.empty(); }
};

QueryValue readQuery(const Query& q, eng::Engine& engine);

// Index and member steps on a value already read.
QueryValue applyAccessors(json value, const std::vector<Accessor>& accessors);

}  // namespace app
