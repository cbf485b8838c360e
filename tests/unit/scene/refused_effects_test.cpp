// A refused scene file leaves no trace: setters that reach beyond the component (the store, a
// counter here) run only once the whole file is accepted.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Slider.h"
#include "progress/SaveManager.h"
#include "tests/unit/support/Fixture.h"

namespace {

// Setters add to this running total instead of a member, so it outlives the scene and its
// components; SetUp puts it back to 0 for each test.
int g_boosts = 0;

// A property whose setter has an effect outside the component.
class EffectProbe : public eng::Component {
    ENG_COMPONENT(EffectProbe)
public:
    int boost() const { return g_boosts; }
    // Adds instead of assigning, so a repeated call shows up: with boost 5 one run leaves 5 and
    // two leave 10.
    void setBoost(int v) { g_boosts += v; }
};

ENG_DESCRIBE(EffectProbe, t) { t.property<int>("boost", &EffectProbe::boost, &EffectProbe::setBoost); }

class RefusedEffects : public puppy_test::EngineTest {
protected:
    void SetUp() override {
        dir = tempDir().path().string();
        scenes().setSceneDir(dir);
        g_boosts = 0;
    }

    eng::SceneManager& scenes() { return engine.service<eng::SceneManager>(); }
    bool load(const std::string& text) {
        // The stream is a temporary that is destroyed at the end of this statement, so the text is
        // flushed and closed before load reads the file.
        std::ofstream(dir + "/Try.json", std::ios::binary) << text;
        bool loaded = scenes().load("Try");
        engine.flushEndOfFrame();
        return loaded;
    }

    std::string dir;
};

struct RefusedFile {
    const char* what;
    std::string badObject;
    // The test prepends the scene file's path and ": " to this, then compares the whole error
    // text.
    std::string message;  // after "<file>: "
};

TEST_F(RefusedEffects, NoSetterRunsForAFileThatIsRefused) {
    const std::vector<RefusedFile> cases = {
        {"bad value after the setters",
         R"({"name": "Bar", "components": [{"type": "Slider", "value": "not a number"}]})",
         "/objects/2/components/0/value: expected a number, got \"not a number\""},
        {"bad reference after the setters", R"({"name": "Bar", "components": [{"type": "Button", "onClick": 3}]})",
         "/objects/2/components/0/onClick: expected an array of calls, got 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The bad object comes last, at index 2, which is why the expected paths start with
        // /objects/2. The two objects with outside effects stand before it, so a loader that ran
        // setters while reading would already have changed the store and the counter.
        const std::string file = R"({"objects": [
            {"name": "Save", "components": [{"type": "SaveManager", "Cash": 1000}]},
            {"name": "Probe", "components": [{"type": "EffectProbe", "boost": 5}]},
            )" + c.badObject + "]}";
        // Every attempt is refused alike and none of them reaches the store.
        for (int attempt = 0; attempt < 3; ++attempt) {
            EXPECT_FALSE(load(file));
            EXPECT_EQ(scenes().lastError(), dir + "/Try.json: " + c.message);
            // The second argument is the fallback, so a key that was never written reads as 0
            // here.
            EXPECT_EQ(engine.store().getInt("Cash", 0), 0);
            EXPECT_EQ(g_boosts, 0);
        }
    }
}

TEST_F(RefusedEffects, AnAcceptedFileRunsEachSetterOnce) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Save", "components": [{"type": "SaveManager", "Cash": 1000}]},
        {"name": "Probe", "components": [{"type": "EffectProbe", "boost": 5}]},
        {"name": "Bar", "components": [{"type": "Slider", "maxValue": 10, "value": 4}]}]})"))
        << scenes().lastError();
    EXPECT_EQ(engine.store().getInt("Cash", 0), 1000);
    // Exactly 5 also rules out a second run, which would give 10.
    EXPECT_EQ(g_boosts, 5);
    auto* bar = engine.find("Bar")->getComponent<eng::Slider>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 4);
}

}  // namespace
