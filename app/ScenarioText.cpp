#include "app/ScenarioText.h"

#include <set>
#include <vector>

#include "platform/core/ObjectPath.h"
#include "platform/scene/SceneFile.h"

namespace app {

namespace {

// Follows the parser through the document, so a fault names where it is while the document
// is still being read: nothing past a limit is kept.
class ShapeCheck {
public:
    bool operator()(int, ojson::parse_event_t event, ojson& parsed) {
        using E = ojson::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start:
                if (levels_.size() == size_t(eng::kMaxSceneJsonDepth))
                    fail(path(), "nested deeper than " + std::to_string(eng::kMaxSceneJsonDepth) + " levels");
                levels_.push_back({event == E::array_start, 0, {}, {}});
                break;
            case E::key: {
                Level& l = levels_.back();
                l.key = parsed.get<std::string>();
                if (!l.keys.insert(l.key).second) fail(path(), "the key is written twice in one object");
                if (l.keys.size() > eng::kMaxJsonArrayLength)
                    fail(path(levels_.size() - 1),
                         "more than " + eng::groupedDigits(eng::kMaxJsonArrayLength) + " keys");
                break;
            }
            case E::value:
                if (parsed.is_string() && parsed.get_ref<const std::string&>().size() > eng::kMaxJsonStringBytes)
                    fail(path(), "a text longer than " + eng::byteSize(eng::kMaxJsonStringBytes));
                valueDone();
                break;
            case E::object_end:
            case E::array_end:
                levels_.pop_back();
                valueDone();
                break;
        }
        return true;
    }

private:
    struct Level {
        bool array;
        size_t index = 0;
        std::string key;
        std::set<std::string> keys;
    };
    void valueDone() {
        if (levels_.empty() || !levels_.back().array) return;
        if (++levels_.back().index > eng::kMaxJsonArrayLength)
            fail(path(levels_.size() - 1), "more than " + eng::groupedDigits(eng::kMaxJsonArrayLength) + " elements");
    }
    // The path through the first `depth` levels (all of them by default).
    std::string path(size_t depth = size_t(-1)) const {
        std::string out;
        for (size_t i = 0; i < levels_.size() && i < depth; ++i)
            out += "/" + (levels_[i].array ? std::to_string(levels_[i].index) : eng::pointerToken(levels_[i].key));
        return out;
    }
    [[noreturn]] static void fail(std::string at, std::string message) {
        throw ScenarioError(std::move(at), std::move(message));
    }
    std::vector<Level> levels_;
};

std::string jsonFault(const ojson::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 2, column 3: ..." without the tag.
    std::string m = e.what();
    if (!m.empty() && m[0] == '[') {
        auto close = m.find("] ");
        if (close != std::string::npos) m = m.substr(close + 2);
    }
    return m;
}

}  // namespace

ojson parseScenarioText(const std::string& text) {
    if (std::string nul = eng::nulCharacterFault(text); !nul.empty()) throw ScenarioError("", "not valid JSON: " + nul);
    try {
        return ojson::parse(text, ShapeCheck());
    } catch (const ojson::exception& e) {
        throw ScenarioError("", "not valid JSON: " + jsonFault(e));
    }
}

}  // namespace app
