#include <array>
#include <string>

#include <gtest/gtest.h>

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/SceneChange.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefStore.h"
#include "progress/PlayerPrefsManager.h"
#include "tests/unit/support/Fixture.h"

namespace {

// A level controller with what leaving the scene needs, in a game whose scenes cannot be found:
// every reload is asked for and refused, so the same controller can leave again and again.
class LeavingController : public puppy_test::EngineTest {
protected:
    LeavingController() {
        engine.service<eng::SceneManager>().setSceneDir("/nonexistent-puppy-scenes");
        auto* ui = engine.createObject("Loading");
        ui->setActive(false);
        bar = engine.createObject("Bar", ui)->addComponent<eng::Slider>();
        manager = engine.createObject("GameManager")->addComponent<GameManager>();
        manager->loading = ui;
        manager->LoadingBar = bar;
    }

    eng::Slider* bar = nullptr;
    GameManager* manager = nullptr;
};

struct LeaveCase {
    const char* name;
    void (*leave)(GameManager&);
};

class ReplayAfterTheLastActivity : public LeavingController, public ::testing::WithParamInterface<LeaveCase> {};

// After activity 9 with everything unlocked the next one is drawn from 0..8: 9 would replay the
// last level forever, and every other level must stay reachable.
TEST_P(ReplayAfterTheLastActivity, DrawsEveryActivityButTheLast) {
    constexpr int kDraws = 900;
    std::array<int, 10> seen{};
    for (int i = 0; i < kDraws; ++i) {
        PlayerPrefsManager::setActivityPref(9);
        PlayerPrefsManager::setUnlockedActivityPref(9);
        GetParam().leave(*manager);
        const int drawn = PlayerPrefsManager::ActivityPref();
        ASSERT_GE(drawn, 0);
        ASSERT_LE(drawn, 8);
        ASSERT_EQ(PlayerPrefsManager::UnlockedActivityPref(), 9);
        ++seen[size_t(drawn)];
    }
    EXPECT_EQ(seen[9], 0);
    // Uniform: about 100 each; 50 is more than five standard deviations away.
    for (int a = 0; a <= 8; ++a) EXPECT_GT(seen[size_t(a)], 50) << "activity " << a;
    EXPECT_EQ(engine.service<eng::SceneManager>().loads().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Leaving, ReplayAfterTheLastActivity,
                         ::testing::Values(LeaveCase{"Next", [](GameManager& m) { m.Next(); }},
                                           LeaveCase{"LevelSkip", [](GameManager& m) { m.LevelSkip(); }}),
                         [](const auto& p) { return std::string(p.param.name); });

// The same controller in a game whose scenes load.
class PressedAgainWhileLoading : public LeavingController, public ::testing::WithParamInterface<LeaveCase> {
protected:
    PressedAgainWhileLoading() {
        auto& scenes = engine.service<eng::SceneManager>();
        for (const char* name : {"GamePlay", "MainMenu"})
            scenes.addOverride(name, nlohmann::json::parse(R"({"objects": []})"), "test.json");
    }
    size_t loadsUnderWayLines() {
        size_t n = 0;
        for (const auto& l : engine.log().lines()) n += l.text.find("a scene load is under way") != std::string::npos;
        return n;
    }
};

// A double tap, or a press before the reload's frames have passed, must not skip a level.
TEST_P(PressedAgainWhileLoading, LeavesOnce) {
    PlayerPrefsManager::setActivityPref(2);
    PlayerPrefsManager::setUnlockedActivityPref(2);
    GetParam().leave(*manager);
    const int activity = PlayerPrefsManager::ActivityPref();
    const int unlocked = PlayerPrefsManager::UnlockedActivityPref();
    auto& scenes = engine.service<eng::SceneManager>();
    EXPECT_TRUE(scenes.loadInFlight());

    GetParam().leave(*manager);
    engine.runFrame(0.02f);
    GetParam().leave(*manager);
    EXPECT_EQ(PlayerPrefsManager::ActivityPref(), activity);
    EXPECT_EQ(PlayerPrefsManager::UnlockedActivityPref(), unlocked);
    EXPECT_EQ(loadsUnderWayLines(), 1u);

    // The controller goes with its scene; nothing else arrives after the one load.
    for (int i = 0; i < 10; ++i) engine.runFrame(0.02f);
    EXPECT_EQ(scenes.loads().size(), 1u);
    EXPECT_FALSE(scenes.loadInFlight());
}

INSTANTIATE_TEST_SUITE_P(Leaving, PressedAgainWhileLoading,
                         ::testing::Values(LeaveCase{"Next", [](GameManager& m) { m.Next(); }},
                                           LeaveCase{"LevelSkip", [](GameManager& m) { m.LevelSkip(); }},
                                           LeaveCase{"Restart", [](GameManager& m) { m.Restart(); }},
                                           LeaveCase{"Menu", [](GameManager& m) { m.Menu(); }}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LeavingController, ARefusedLoadTakesTheLoadingOverlayDownAgain) {
    manager->Restart();
    EXPECT_FALSE(manager->loading->activeSelf());
    EXPECT_TRUE(engine.log().contains("GamePlay"));
    engine.runFrame(0.02f);
    EXPECT_FALSE(manager->loading->activeSelf());
}

struct BarCase {
    float progress;
    float value;
};

class LoadingBar : public ::testing::TestWithParam<BarCase> {};

// The loader holds at 0.9 until the scene is ready and reports 1 once it is; the bar stays in 0..1.
TEST_P(LoadingBar, FollowsTheProgressWithinItsEnds) {
    EXPECT_NEAR(eng::loadingBarValue(GetParam().progress), GetParam().value, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Progress, LoadingBar,
                         ::testing::Values(BarCase{0, 0}, BarCase{0.45f, 0.454545f}, BarCase{0.9f, 0.909091f},
                                           BarCase{0.99f, 1}, BarCase{1, 1}, BarCase{1.5f, 1}, BarCase{-0.2f, 0}));

TEST(GameManagerInstance, IsTheNewestControllerOfThisEngine) {
    {
        eng::Engine engine;
        engine.log().setEcho(false);
        auto* first = engine.createObject("First")->addComponent<GameManager>();
        EXPECT_EQ(GameManager::Instance(), first);
        auto* second = engine.createObject("Second")->addComponent<GameManager>();
        EXPECT_EQ(GameManager::Instance(), second);
    }
    eng::Engine fresh;
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST_F(LeavingController, AStartPointThatIsMissingLeavesThePlayerFree) {
    auto* dog = engine.createObject("Dog");
    auto* body = dog->addComponent<eng::PhysicsBody>();
    manager->player = {dog};
    EXPECT_FALSE(eng::guarded(manager, "test", [&] { manager->PlayerPositionAndRotation(nullptr); }));
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(manager->isInvoking("PlayerRigidBody"));
    EXPECT_TRUE(engine.log().contains("start point"));
}

}  // namespace
