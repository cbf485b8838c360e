#pragma once
// Values as the runner shows them in its lines: JSON, with floats cut to the digits a float holds.
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// Longer texts are cut at `limit` characters and end in "...".
std::string formatValue(const nlohmann::json& value, size_t limit = 240);

// A text as the runner quotes it in its lines: a JSON string ("Dog", "a\"b").
std::string inQuotes(const std::string& text);

// A JSON-pointer step for an object key ("/UI~1Win:active").
std::string pointerKey(const std::string& key);

}  // namespace app
