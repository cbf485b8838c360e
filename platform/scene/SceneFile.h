#pragma once
// A scene file from disk: its text read as JSON (a syntax fault names line and column), then
// its scene built detached.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/SceneBuilder.h"

namespace eng {

bool readTextFile(const std::string& path, std::string& out);
// Empty when `text` is JSON (then in `out`), else "line L, column C: what is wrong".
std::string parseJsonText(const std::string& text, nlohmann::json& out);
// "Level Selection" for "scenes/Level Selection.json".
std::string fileStem(const std::string& path);

// The scene of the file at `path`; nothing when refused, with the faults added to `faults`.
std::optional<BuiltScene> buildSceneFile(Engine& engine, const std::string& path, const std::string& defaultName,
                                         std::vector<std::string>& faults, bool gatherAll = false);

}  // namespace eng
