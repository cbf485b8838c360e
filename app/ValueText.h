#pragma once
// Values as the runner shows them in its lines: JSON, with floats cut to the digits a float holds.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace app {

// Longer texts are cut at `limit` characters and end in "..."; a string longer than that is
// shown by its start and its length in bytes.
std::string formatValue(const nlohmann::json& value, size_t limit = 240);

// A text as the runner quotes it in its lines: a JSON string ("Dog", "a\"b"); past 200 bytes
// its start, "..." and its length.
std::string inQuotes(const std::string& text);

// A JSON-pointer step for an object key ("/UI~1Win:active"), cut like inQuotes.
std::string pointerKey(const std::string& key);

// A line as it is printed: control characters (a NUL would end it early) as \u0000.
std::string printable(std::string_view line);

}  // namespace app
