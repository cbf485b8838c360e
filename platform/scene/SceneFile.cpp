#include "platform/scene/SceneFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unordered_set>

#include <simdjson.h>

namespace eng {

namespace {

using json = nlohmann::json;

// Reads nothing: finds where the text stops being JSON and why, and the first value nested too
// deep. Run only once the fast parser refused the text, to say why in the words and places
// (line, column, JSON path) the scene files have always been refused with.
class FaultFinder final : public nlohmann::json_sax<json> {
public:
    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t) override { return scalar(); }
    bool number_unsigned(number_unsigned_t) override { return scalar(); }
    bool number_float(number_float_t, const string_t&) override { return scalar(); }
    bool string(string_t&) override { return scalar(); }
    bool binary(binary_t&) override { return scalar(); }
    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t& k) override {
        levels_.back().key = k;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&, const json::exception& e) override {
        at = position;
        what = e.what();
        return false;
    }

    std::size_t at = 0;
    std::string what;                    // empty when the text is JSON
    std::optional<std::string> tooDeep;  // the JSON path of the first value nested too deep

private:
    struct Level {
        bool array;
        size_t index = 0;
        std::string key;
    };
    void beginValue() {
        if (tooDeep || levels_.size() <= size_t(kMaxSceneJsonDepth)) return;
        std::string path;
        for (const Level& l : levels_) path += "/" + (l.array ? std::to_string(l.index) : pointerToken(l.key));
        tooDeep = std::move(path);
    }
    void endValue() {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
    }
    bool scalar() {
        beginValue();
        endValue();
        return true;
    }
    bool open(bool array) {
        beginValue();
        levels_.push_back({array, 0, {}});
        return true;
    }
    bool close() {
        levels_.pop_back();
        endValue();
        return true;
    }
    std::vector<Level> levels_;
};

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." -> "syntax error ..."
std::string plainMessage(std::string m) {
    m = withShortQuote(std::move(m));
    if (m.starts_with("[json.exception"))
        if (auto end = m.find("] "); end != std::string::npos) m.erase(0, end + 2);
    if (m.starts_with("parse error"))
        if (auto colon = m.find(": "); colon != std::string::npos) m.erase(0, colon + 2);
    return m;
}

std::string lineAndColumn(const std::string& text, size_t position) {
    // The position counts from 1 and names the character at fault (one past the end at the end).
    size_t before = std::min(position > 0 ? position - 1 : 0, text.size());
    size_t line = 1 + size_t(std::count(text.begin(), text.begin() + long(before), '\n'));
    size_t lastNewline = before > 0 ? text.rfind('\n', before - 1) : std::string::npos;
    size_t column = before - (lastNewline == std::string::npos ? 0 : lastNewline + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

simdjson::error_code parseInto(const std::string& text, simdjson::dom::parser& parser, simdjson::dom::element& root) {
    // A value one level deeper than the limit is the parser's refusal. Its buffers then grow
    // with the text as needed.
    constexpr size_t kLevels = kMaxSceneJsonDepth + 1;
    if (parser.max_depth() != kLevels)
        if (auto e = parser.allocate(std::max<size_t>(text.size(), 64), kLevels)) return e;
    return parser.parse(text).get(root);
}

// The first value past a size limit, or key written twice, in document order. The parser keeps
// both values of a repeated key, and which one a reader takes is not something to rely on.
class ShapeCheck {
public:
    std::optional<JsonFault> check(simdjson::dom::element e) {
        using simdjson::dom::element_type;
        switch (e.type()) {
            case element_type::STRING:
                if (std::string_view text; !e.get(text) && text.size() > kMaxJsonStringBytes)
                    return JsonFault{{}, "a text longer than " + byteSize(kMaxJsonStringBytes)};
                return std::nullopt;
            case element_type::ARRAY: {
                simdjson::dom::array array;
                if (e.get(array)) return std::nullopt;
                size_t i = 0;
                for (simdjson::dom::element child : array) {
                    if (i == kMaxJsonArrayLength)
                        return JsonFault{{}, "more than " + groupedDigits(kMaxJsonArrayLength) + " elements"};
                    if (mayFault(child))
                        if (auto fault = check(child)) {
                            fault->at = "/" + std::to_string(i) + fault->at;
                            return fault;
                        }
                    ++i;
                }
                return std::nullopt;
            }
            case element_type::OBJECT: {
                simdjson::dom::object object;
                if (e.get(object)) return std::nullopt;
                // This object's keys follow those of the objects it is in, until it is done.
                const size_t first = keys_.size();
                std::unordered_set<std::string_view> many;  // past the first few, which a glance covers
                std::optional<JsonFault> fault;
                size_t n = 0;
                for (auto [key, value] : object) {
                    if (n++ == kMaxJsonArrayLength) {
                        fault = JsonFault{{}, "more than " + groupedDigits(kMaxJsonArrayLength) + " keys"};
                        break;
                    }
                    if (!insertKey(key, first, many)) {
                        fault = JsonFault{"/" + pointerToken(key), "the key is written twice in one object"};
                        break;
                    }
                    if (mayFault(value))
                        if ((fault = check(value))) {
                            fault->at = "/" + pointerToken(key) + fault->at;
                            break;
                        }
                }
                keys_.resize(first);
                return fault;
            }
            default:
                return std::nullopt;
        }
    }

private:
    static constexpr size_t kFewKeys = 16;

    static bool mayFault(simdjson::dom::element e) {
        using simdjson::dom::element_type;
        element_type t = e.type();
        return t == element_type::STRING || t == element_type::ARRAY || t == element_type::OBJECT;
    }
    bool insertKey(std::string_view key, size_t first, std::unordered_set<std::string_view>& many) {
        if (many.empty() && keys_.size() - first < kFewKeys) {
            if (std::find(keys_.begin() + long(first), keys_.end(), key) != keys_.end()) return false;
            keys_.push_back(key);
            return true;
        }
        if (many.empty()) many.insert(keys_.begin() + long(first), keys_.end());
        return many.insert(key).second;
    }

    std::vector<std::string_view> keys_;
};

}  // namespace

std::string groupedDigits(size_t n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string withShortQuote(std::string message) {
    constexpr size_t kShown = 200;
    size_t open = message.find('\'');
    size_t close = message.rfind('\'');
    if (open == std::string::npos || close == open || close - open - 1 <= kShown) return message;
    size_t length = close - open - 1;
    size_t cut = open + 1 + kShown;
    // Not inside a UTF-8 character.
    while (cut > open + 1 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
    return message.substr(0, cut) + "'... (" + std::to_string(length) + " bytes)" + message.substr(close + 1);
}

std::string nulCharacterFault(const std::string& text) {
    const void* nul = std::memchr(text.data(), 0, text.size());
    if (!nul) return {};
    return lineAndColumn(text, size_t(static_cast<const char*>(nul) - text.data()) + 1) +
           ": a NUL character, which JSON text cannot hold";
}

std::string byteSize(size_t bytes) {
    if (bytes % (size_t(1) << 20) == 0) return groupedDigits(bytes >> 20) + " MiB";
    return groupedDigits(bytes) + " bytes";
}

std::string readTextFile(const std::string& path, std::string& out) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return "no such file";
    // Reading a FIFO or a device would wait or never end.
    if (!std::filesystem::is_regular_file(status)) return "not a regular file";
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return "cannot read the file";
    auto size = in.tellg();
    if (size < 0) return "cannot read the file";
    if (size_t(size) > kMaxJsonFileBytes)
        return "larger than " + byteSize(kMaxJsonFileBytes) + " (" + groupedDigits(size_t(size)) + " bytes)";
    // Room for the parser's padding spares it a copy of the text.
    out.reserve(size_t(size) + simdjson::SIMDJSON_PADDING);
    out.resize(size_t(size));
    in.seekg(0);
    if (!in.read(out.data(), size)) return "cannot read the file";
    return {};
}

std::optional<JsonFault> parseSceneJson(const std::string& text, simdjson::dom::parser& parser,
                                        simdjson::dom::element& root) {
    // A NUL anywhere is refused by the parser too, so it is looked for only once the text is.
    simdjson::error_code error = parseInto(text, parser, root);
    if (!error) return ShapeCheck().check(root);
    if (std::string nul = nulCharacterFault(text); !nul.empty()) return JsonFault{{}, nul};
    FaultFinder finder;
    json::sax_parse(text, &finder);
    if (!finder.what.empty()) return JsonFault{{}, lineAndColumn(text, finder.at) + ": " + plainMessage(finder.what)};
    if (finder.tooDeep)
        return JsonFault{*finder.tooDeep, "nested deeper than " + std::to_string(kMaxSceneJsonDepth) + " levels"};
    // JSON the fast parser does not take as written (an integer past 64 bits, read as a float
    // number elsewhere too): parsed again from the text the JSON library writes for it.
    std::string plain;
    try {
        plain = json::parse(text).dump();
    } catch (const json::exception& e) {
        return JsonFault{{}, plainMessage(e.what())};
    }
    if (simdjson::error_code again = parseInto(plain, parser, root))
        return JsonFault{{}, simdjson::error_message(again)};
    return ShapeCheck().check(root);
}

std::string fileStem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

std::optional<BuiltScene> buildSceneFile(Engine& engine, const std::string& path, const std::string& defaultName,
                                         std::vector<std::string>& faults, bool gatherAll) {
    std::string text;
    simdjson::dom::parser parser;
    if (std::string why = readTextFile(path, text); !why.empty()) {
        faults.push_back(path + ": " + why);
        return std::nullopt;
    }
    simdjson::dom::element scene;
    if (auto fault = parseSceneJson(text, parser, scene)) {
        faults.push_back(path + ": " + (fault->at.empty() ? "" : fault->at + ": ") + fault->message);
        return std::nullopt;
    }
    SceneBuilder builder(engine, path);
    if (gatherAll) builder.gatherAll();
    auto built = builder.buildDocument(scene, defaultName);
    faults.insert(faults.end(), builder.faults().begin(), builder.faults().end());
    return built;
}

}  // namespace eng
