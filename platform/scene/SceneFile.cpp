#include "platform/scene/SceneFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace eng {

namespace {

using json = nlohmann::json;

// Reads nothing: finds where the text stops being JSON and why. Run only once parsing failed,
// since the parser reports some faults (a number too large) without their place.
class FaultFinder final : public nlohmann::json_sax<json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const json::exception& e) override {
        at = position;
        what = e.what();
        return false;
    }
    std::size_t at = 0;
    std::string what;
};

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." -> "syntax error ..."
std::string plainMessage(std::string m) {
    if (m.starts_with("[json.exception"))
        if (auto end = m.find("] "); end != std::string::npos) m.erase(0, end + 2);
    if (m.starts_with("parse error"))
        if (auto colon = m.find(": "); colon != std::string::npos) m.erase(0, colon + 2);
    return m;
}

}  // namespace

bool readTextFile(const std::string& path, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    auto size = in.tellg();
    if (size < 0) return false;
    out.resize(size_t(size));
    in.seekg(0);
    return bool(in.read(out.data(), size));
}

std::string parseJsonText(const std::string& text, json& out) {
    out = json::parse(text, nullptr, false);
    if (!out.is_discarded()) return {};
    out = json();
    FaultFinder finder;
    json::sax_parse(text, &finder);
    // The position counts from 1 and names the character at fault (one past the end at the end).
    size_t before = std::min(finder.at > 0 ? finder.at - 1 : 0, text.size());
    size_t line = 1 + size_t(std::count(text.begin(), text.begin() + long(before), '\n'));
    size_t lastNewline = before > 0 ? text.rfind('\n', before - 1) : std::string::npos;
    size_t column = before - (lastNewline == std::string::npos ? 0 : lastNewline + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + plainMessage(finder.what);
}

std::string fileStem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

std::optional<BuiltScene> buildSceneFile(Engine& engine, const std::string& path, const std::string& defaultName,
                                         std::vector<std::string>& faults, bool gatherAll) {
    std::string text;
    if (!readTextFile(path, text)) {
        faults.push_back(path + ": cannot read the file");
        return std::nullopt;
    }
    json scene;
    if (std::string error = parseJsonText(text, scene); !error.empty()) {
        faults.push_back(path + ": " + error);
        return std::nullopt;
    }
    SceneBuilder builder(engine, path);
    if (gatherAll) builder.gatherAll();
    auto built = builder.build(scene, defaultName);
    faults.insert(faults.end(), builder.faults().begin(), builder.faults().end());
    return built;
}

}  // namespace eng
