#pragma once
// A scene file from disk: its text parsed as JSON (a syntax fault names line and column, a value
// nested too deep its JSON path), then its scene built detached.
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/SceneBuilder.h"

namespace simdjson::dom {
class parser;
}  // namespace simdjson::dom

namespace eng {

// How deep a scene (or scenario) file may nest: every walk over a value after parsing may recurse.
constexpr int kMaxSceneJsonDepth = 256;

// Reads the whole file, with room after it for the parser's padding.
bool readTextFile(const std::string& path, std::string& out);

// Where and why a text is not a usable scene document.
struct JsonFault {
    std::string at;  // JSON path of the value at fault; empty for a syntax fault
    std::string message;
};
// Parses `text` into `parser`, `root` then being its document's root (valid while `parser`
// lives and parses nothing else); or the fault: "line L, column C: what is wrong", or a value
// inside more than kMaxSceneJsonDepth arrays and objects.
std::optional<JsonFault> parseSceneJson(const std::string& text, simdjson::dom::parser& parser,
                                        simdjson::dom::element& root);

// "Level Selection" for "scenes/Level Selection.json".
std::string fileStem(const std::string& path);

// The scene of the file at `path`; nothing when refused, with the faults added to `faults`.
std::optional<BuiltScene> buildSceneFile(Engine& engine, const std::string& path, const std::string& defaultName,
                                         std::vector<std::string>& faults, bool gatherAll = false);

}  // namespace eng
