#pragma once
// Rich-text markup of the UI's labels: <b>, <i>, <color=#rrggbb[aa]> or <color=name>, <size=N>,
// each closed by its </tag>. Anything else in angle brackets is shown as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<glm::vec4> color;
    std::optional<float> size;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

std::vector<TextRun> parseMarkup(std::string_view text);

}  // namespace eng
