// Leaving a scene behind a loading bar: the bar frame by frame up to the new scene, the overlay,
// the pause before, and what a refused load leaves.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/scene/SceneChange.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Slider.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::json;

// Runs the scene change routine in a small world built in code and reads its effects from the bar,
// the overlay, the log and the scene manager. The constructor makes the leaver, the bar and a
// hidden overlay; start() runs the routine on a component of the leaver, and the tests then step
// frames. The new scene replaces this world, so the raw pointers kept here are good only until
// "Arrived" can be found.
class SceneChanging : public puppy_test::EngineTest {
protected:
    SceneChanging() {
        scenes().setSceneDir(tempDir().path().string());
        scenes().addOverride("Next", json::parse(R"({"objects": [{"name": "Arrived"}]})"), "change.json");
        leaver = object("Leaver");
        bar = add<eng::Slider>(object("Bar"));
        overlay = object("Overlay");
        overlay->setActive(false);
    }
    eng::SceneManager& scenes() { return engine.service<eng::SceneManager>(); }
    void start(eng::SceneChange change) {
        auto* c = add<eng::Slider>(leaver);  // any component: the routine is the change's own
        c->startRoutine(eng::changeScene(engine, std::move(change)));
    }
    // The bar after each frame until the new scene is in.
    std::vector<float> barUntilArrived(int maxFrames = 20) {
        std::vector<float> values;
        for (int i = 0; i < maxFrames && !engine.find("Arrived"); ++i) {
            frames(1);
            // Asks again after the frame, because that frame may have brought the new scene and
            // taken the slider with it.
            if (!engine.find("Arrived")) values.push_back(bar->value());
        }
        return values;
    }

    eng::GameObject *leaver, *overlay;
    eng::Slider* bar;
};

struct Bar {
    const char* name;
    float fullAt;
    float held;  // the bar while the loader holds at 0.9
};
void PrintTo(const Bar& c, std::ostream* os) { *os << c.name; }

class BarFollowing : public SceneChanging, public ::testing::WithParamInterface<Bar> {};

TEST_P(BarFollowing, RisesToTheNewSceneAndShowsTheLoadersHoldAsTheCallerSays) {
    start({.scene = "Next", .bar = bar, .fullAt = GetParam().fullAt});
    std::vector<float> seen = barUntilArrived();
    EXPECT_TRUE(engine.find("Arrived"));
    // With fewer than two values the loop below would compare nothing and pass.
    ASSERT_GE(seen.size(), 2u);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    // The last value before the swap is the one shown during the loader's hold, where the two
    // cases differ: 0.909091 and 1.
    EXPECT_NEAR(seen.back(), GetParam().held, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Loads, BarFollowing,
                         ::testing::Values(Bar{"NearlyFull", eng::kBarNearlyFullAt, 0.909091f},
                                           Bar{"Full", eng::kBarFullAt, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SceneChanging, APauseFirstShowsAndLoadsNothingUntilItIsOver) {
    start({.scene = "Next", .bar = bar, .overlay = overlay, .pauseFirst = 1.0});
    eng::Ref<eng::GameObject> shown = overlay;  // read through a reference: the scene goes soon after
    int frame = 0;
    // The check comes before each frame, so a load that starts ahead of the overlay fails here;
    // 100 frames is the limit if the overlay never shows.
    while (frame < 100 && !shown->activeSelf()) {
        EXPECT_FALSE(scenes().loadInFlight());
        frames(1);
        ++frame;
    }
    // The pause of 1.0 counted in whole frames. Overlay and load must both appear in the frame
    // that ends it.
    EXPECT_EQ(frame, int(1.0 / kFrame));
    EXPECT_TRUE(scenes().loadInFlight());
}

struct Refusal {
    const char* name;
    eng::SceneChange::IfRefused ifRefused;
    // The overlay starts hidden, so true also proves that the change had shown it before the load
    // was refused.
    bool overlayAfter;
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusedChange : public SceneChanging, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedChange, LeavesTheSceneAndTheOverlayAsTheCallerSays) {
    start({.scene = "Nowhere", .bar = bar, .overlay = overlay, .ifRefused = GetParam().ifRefused});
    frames(5);
    EXPECT_EQ(overlay->activeSelf(), GetParam().overlayAfter);
    // Compares pointers: it must be the same object, not another of that name.
    EXPECT_EQ(engine.find("Leaver"), leaver);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(logHas("no scene named \"Nowhere\""));
}

INSTANTIATE_TEST_SUITE_P(Loads, RefusedChange,
                         ::testing::Values(Refusal{"KeepOverlay", eng::SceneChange::IfRefused::KeepOverlay, true},
                                           Refusal{"HideOverlay", eng::SceneChange::IfRefused::HideOverlay, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// An overlay the scene names but lacks stops the change before anything loads.
TEST_F(SceneChanging, AMissingOverlayStopsTheChangeBeforeTheLoad) {
    engine.destroy(overlay);
    frames(1);
    // A reference to nothing differs from leaving .overlay out: the bar tests leave it out and
    // their change goes ahead, while this one has to stop.
    start({.scene = "Next", .bar = bar, .overlay = eng::Ref<eng::GameObject>()});
    frames(5);
    EXPECT_FALSE(engine.find("Arrived"));
    EXPECT_FALSE(scenes().loadInFlight());
    EXPECT_TRUE(logHas("missing scene object"));
}

}  // namespace
