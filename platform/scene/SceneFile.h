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

// What a scene (or scenario) file may hold. Past these a file is refused before it costs more
// time or memory: every walk over a value after parsing may recurse, and a file many times the
// size of the whole game is a mistake, not a level.
constexpr int kMaxSceneJsonDepth = 256;
constexpr size_t kMaxJsonFileBytes = size_t(64) << 20;
constexpr size_t kMaxJsonStringBytes = size_t(1) << 20;
constexpr size_t kMaxJsonArrayLength = 1'000'000;  // elements of an array, keys of an object

// "64 MiB" and "1,000,000", for messages about the limits.
std::string byteSize(size_t bytes);
std::string groupedDigits(size_t n);

// The JSON library's message with the text it quotes ('...') cut to its first 200 bytes and its
// length when longer: a fault in a huge number or text is told in one short line.
std::string withShortQuote(std::string message);

// "line L, column C: a NUL character, ..." for the first NUL in `text`, else "". JSON text holds
// none, and parsers stop at one, taking what came before it as the whole file.
std::string nulCharacterFault(const std::string& text);

// Reads the whole file, with room after it for the parser's padding. "" when read, otherwise
// why not: not a regular file (a folder, a FIFO, a device), too large, unreadable.
std::string readTextFile(const std::string& path, std::string& out);

// Where and why a text is not a usable scene document.
struct JsonFault {
    std::string at;  // JSON path of the value at fault; empty for a syntax fault
    std::string message;
};
// Parses `text` into `parser`, `root` then being its document's root (valid while `parser`
// lives and parses nothing else); or the fault: "line L, column C: what is wrong" (a NUL
// character anywhere too), or the JSON path of a value past a limit above or of an object's key
// written twice.
std::optional<JsonFault> parseSceneJson(const std::string& text, simdjson::dom::parser& parser,
                                        simdjson::dom::element& root);

// "Level Selection" for "scenes/Level Selection.json".
std::string fileStem(const std::string& path);

// The scene of the file at `path`; nothing when refused, with the faults added to `faults`.
std::optional<BuiltScene> buildSceneFile(Engine& engine, const std::string& path, const std::string& defaultName,
                                         std::vector<std::string>& faults, bool gatherAll = false);

}  // namespace eng
