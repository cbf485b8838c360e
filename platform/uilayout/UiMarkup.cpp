/*
 * Splits a label's marked-up text into runs of one style each. parseMarkup walks the text from
 * bracket to bracket: a tag it accepts ends the run before it and changes the current style, while
 * a refused one stays in the text. Colour and size keep stacks of earlier values, so their closing
 * tags bring back what held before; bold and italic are plain flags. Bad markup is not an error,
 * it is just shown.
 */
#include "platform/uilayout/UiMarkup.h"

#include <charconv>
#include <cstdlib>
#include <map>

#include "platform/core/RealText.h"

namespace eng {

namespace {

// Names match only as written here, in lower case; anything else must be # with six or eight hex
// digits. On nullopt the caller leaves the whole tag in the text.
std::optional<glm::vec4> colorNamed(std::string_view v) {
    static const std::map<std::string_view, glm::vec4> names = {{"black", {0, 0, 0, 1}},
                                                                {"white", {1, 1, 1, 1}},
                                                                {"red", {1, 0, 0, 1}},
                                                                {"green", {0, 0.5f, 0, 1}},
                                                                {"blue", {0, 0, 1, 1}},
                                                                {"yellow", {1, 0.92f, 0.016f, 1}},
                                                                {"orange", {1, 0.65f, 0, 1}},
                                                                {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                                {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                                                {"cyan", {0, 1, 1, 1}},
                                                                {"magenta", {1, 0, 1, 1}},
                                                                {"lime", {0, 1, 0, 1}},
                                                                {"brown", {0.65f, 0.16f, 0.16f, 1}},
                                                                {"purple", {0.5f, 0, 0.5f, 1}}};
    if (auto it = names.find(v); it != names.end()) return it->second;
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    glm::vec4 c(1);
    // Each step reads two digits: "#ff8000" has i = 0, 2, 4 and gives 1, 0.502, 0. Only nine
    // characters reach i = 6, so without them alpha stays at the 1 that c starts with.
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        unsigned byte = 0;
        auto [end, err] = std::from_chars(v.data() + 1 + i, v.data() + 3 + i, byte, 16);
        // The check of end refuses a pair such as "1g", where from_chars stops after one digit
        // without reporting an error.
        if (err != std::errc() || end != v.data() + 3 + i) return std::nullopt;
        c[int(i / 2)] = float(byte) / 255;
    }
    return c;
}

std::optional<float> sizeNamed(std::string_view v) {
    std::optional<double> f = realFromText(v);
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!f || !(*f > 0)) return std::nullopt;
    return float(*f);
}

std::string_view unquoted(std::string_view v) {
    // Needs two characters, or a lone quote would count as both its own opening and its closing
    // one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

std::vector<TextRun> parseMarkup(std::string_view text) {
    std::vector<TextRun> runs;
    TextRun style;
    std::vector<std::optional<glm::vec4>> colors;
    std::vector<std::optional<float>> sizes;
    auto emit = [&](std::string_view piece) {
        if (piece.empty()) return;
        if (!runs.empty() && runs.back().bold == style.bold && runs.back().italic == style.italic &&
            runs.back().color == style.color && runs.back().size == style.size)
            runs.back().text += piece;
        else {
            TextRun r = style;
            r.text = std::string(piece);
            runs.push_back(std::move(r));
        }
    };
    // Whether `tag` (between the brackets) changed the style; false leaves it as text.
    auto apply = [&](std::string_view tag) {
        if (tag == "b") return style.bold = true, true;
        if (tag == "/b") return style.bold = false, true;
        if (tag == "i") return style.italic = true, true;
        if (tag == "/i") return style.italic = false, true;
        if (tag.starts_with("color=")) {
            auto c = colorNamed(unquoted(tag.substr(6)));
            if (!c) return false;
            colors.push_back(style.color);
            style.color = c;
            return true;
        }
        // With no colour open the closing tag falls through to false and is shown as text.
        if (tag == "/color" && !colors.empty()) {
            style.color = colors.back();
            colors.pop_back();
            return true;
        }
        if (tag.starts_with("size=")) {
            auto s = sizeNamed(unquoted(tag.substr(5)));
            if (!s) return false;
            sizes.push_back(style.size);
            style.size = s;
            return true;
        }
        if (tag == "/size" && !sizes.empty()) {
            style.size = sizes.back();
            sizes.pop_back();
            return true;
        }
        return false;
    };
    size_t i = 0, textStart = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close == std::string_view::npos) break;
            std::string_view before = text.substr(textStart, i - textStart);
            TextRun saved = style;
            // apply runs first because only it knows whether the brackets hold a tag, yet the text
            // before them belongs to the old style. The swap puts that style back for emit, then
            // the new one returns.
            if (apply(text.substr(i + 1, close - i - 1))) {
                std::swap(saved, style);
                emit(before);
                std::swap(saved, style);
                i = textStart = close + 1;
                continue;
            }
        }
        // Steps on by one character, not past the closing bracket, so a stray opening bracket does
        // not swallow a real tag that follows it.
        ++i;
    }
    emit(text.substr(textStart));
    return runs;
}

}  // namespace eng
