#pragma once
// A scenario file's text as JSON, refused with the JSON path of the first value past the scene
// files' limits (depth, text length, elements) or of a key written twice.
#include <string>

#include "app/ScenarioFile.h"

namespace app {

// Throws ScenarioError for text that is not JSON or breaks a limit.
ojson parseScenarioText(const std::string& text);

}  // namespace app
