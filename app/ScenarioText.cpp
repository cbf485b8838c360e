#include "app/ScenarioText.h"

#include <set>
#include <vector>

#include "platform/core/ObjectPath.h"
#include "platform/scene/SceneFile.h"

namespace app {

namespace {

std::string jsonFault(const std::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 2, column 3: ..." without the tag.
    std::string m = eng::withShortQuote(e.what());
    if (!m.empty() && m[0] == '[') {
        auto close = m.find("] ");
        if (close != std::string::npos) m = m.substr(close + 2);
    }
    return m;
}

// Builds the document while the parser reads it, so a fault names where it is while the
// document is still being read: nothing past a limit is kept. The library's own builder scans
// an object's members on each insert and its parent on each close, which made a file of many
// keys or many steps quadratic; keys are known unique here, so each value is simply appended.
class Builder final : public nlohmann::json_sax<ojson> {
public:
    bool null() override { return scalar(nullptr); }
    bool boolean(bool v) override { return scalar(v); }
    bool number_integer(number_integer_t v) override { return scalar(v); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(v); }
    bool number_float(number_float_t v, const string_t&) override { return scalar(v); }
    bool string(string_t& v) override {
        if (v.size() > eng::kMaxJsonStringBytes)
            fail(path(), "a text longer than " + eng::byteSize(eng::kMaxJsonStringBytes));
        return scalar(std::move(v));
    }
    bool binary(binary_t& v) override { return scalar(std::move(v)); }
    bool start_object(std::size_t) override { return open(ojson::object()); }
    bool start_array(std::size_t) override { return open(ojson::array()); }
    bool key(string_t& k) override {
        Level& l = levels_.back();
        l.key = k;
        if (!l.keys.insert(l.key).second) fail(path(), "the key is written twice in one object");
        if (l.keys.size() > eng::kMaxJsonArrayLength)
            fail(path(levels_.size() - 1), "more than " + eng::groupedDigits(eng::kMaxJsonArrayLength) + " keys");
        return true;
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        throw ScenarioError("", "not valid JSON: " + jsonFault(e));
    }

    ojson root;

private:
    struct Level {
        ojson* value;
        size_t index = 0;
        std::string key;
        std::set<std::string> keys;
    };
    // Where the next value goes: the root, the end of the open array, or the open object's key.
    ojson* place(ojson&& v) {
        if (levels_.empty()) {
            root = std::move(v);
            return &root;
        }
        ojson& parent = *levels_.back().value;
        if (parent.is_array()) {
            auto& elements = parent.get_ref<ojson::array_t&>();
            elements.push_back(std::move(v));
            return &elements.back();
        }
        auto& members = static_cast<ojson::object_t::Container&>(parent.get_ref<ojson::object_t&>());
        members.emplace_back(levels_.back().key, std::move(v));
        return &members.back().second;
    }
    bool scalar(ojson&& v) {
        place(std::move(v));
        valueDone();
        return true;
    }
    bool open(ojson&& v) {
        if (levels_.size() == size_t(eng::kMaxSceneJsonDepth))
            fail(path(), "nested deeper than " + std::to_string(eng::kMaxSceneJsonDepth) + " levels");
        ojson* at = place(std::move(v));
        levels_.push_back({at, 0, {}, {}});
        return true;
    }
    bool close() {
        levels_.pop_back();
        valueDone();
        return true;
    }
    void valueDone() {
        if (levels_.empty() || !levels_.back().value->is_array()) return;
        if (++levels_.back().index > eng::kMaxJsonArrayLength)
            fail(path(levels_.size() - 1), "more than " + eng::groupedDigits(eng::kMaxJsonArrayLength) + " elements");
    }
    // The path through the first `depth` levels (all of them by default).
    std::string path(size_t depth = size_t(-1)) const {
        std::string out;
        for (size_t i = 0; i < levels_.size() && i < depth; ++i)
            out += "/" + (levels_[i].value->is_array() ? std::to_string(levels_[i].index)
                                                       : eng::pointerToken(levels_[i].key));
        return out;
    }
    [[noreturn]] static void fail(std::string at, std::string message) {
        throw ScenarioError(std::move(at), std::move(message));
    }
    std::vector<Level> levels_;
};

}  // namespace

ojson parseScenarioText(const std::string& text) {
    if (std::string nul = eng::nulCharacterFault(text); !nul.empty()) throw ScenarioError("", "not valid JSON: " + nul);
    Builder builder;
    try {
        ojson::sax_parse(text, &builder);
    } catch (const ojson::exception& e) {
        throw ScenarioError("", "not valid JSON: " + jsonFault(e));
    }
    return std::move(builder.root);
}

}  // namespace app
