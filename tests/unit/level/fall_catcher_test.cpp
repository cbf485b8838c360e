/*
 * Checks that a player who drops below a set height is put back at the start point of the level
 * being played. The fixture builds a controller object carrying both GameManager and FallCatcher,
 * with start points and players handed to the manager, where the catcher finds them. A test then
 * moves a player, runs a few frames and reads position, velocity and log. The saved activity
 * number picks the start point, so it is set before the controller exists.
 */
#include <string>

#include <gtest/gtest.h>

#include "level/FallCatcher.h"
#include "level/GameManager.h"
#include "platform/physics/PhysicsBody.h"
#include "progress/PlayerPrefsManager.h"
#include "tests/unit/support/Fixture.h"

namespace {

using eng::Vec3;

// A level controller with two players, the dog in play and the cat hidden, and the start points
// of activities 0 and 1; the level played is activity 1. Nothing pulls the players down: they
// stand wherever a case puts them.
class FallCatcherTest : public puppy_test::EngineTest {
protected:
    FallCatcherTest() {
        PlayerPrefsManager::setActivityPref(1);
        auto* points = object("StartPoints");
        for (int i = 0; i < 2; ++i) {
            auto* p = object("Start" + std::to_string(i), points);
            // The two points differ only in x, so a player put back at x 1 shows that activity 1
            // was used and not activity 0.
            p->node().setPosition({float(i), 0, 10});
            p->node().setRotation(eng::Quat::euler(0, 90, 0));
        }
        auto* controller = object("GameManager");
        manager = add<GameManager>(controller);
        catcher = add<FallCatcher>(controller);
        manager->PlayerPositions = {points->node().child(0), points->node().child(1)};
        dog = object("Dog");
        body = add<eng::PhysicsBody>(dog);
        cat = object("Cat");
        cat->setActive(false);
        manager->player = {dog, cat};
        // Past the controller's own start, which places the dog and holds it for a second; then
        // held for good, so that the velocity a case gives it moves it nowhere.
        frames(60);
        body->isKinematic = true;
        // Drops the lines logged during setup, so that tests can count lines from zero.
        engine.log().clear();
    }
    size_t putBackLines() {
        size_t n = 0;
        // The comparison adds 1 for a matching line and 0 for any other.
        for (const auto& l : engine.log().lines()) n += l.text.find("fell out of the play area") != std::string::npos;
        return n;
    }

    GameManager* manager;
    FallCatcher* catcher;
    eng::GameObject* dog;
    eng::GameObject* cat;
    eng::PhysicsBody* body;
};

struct FallCase {
    const char* name;
    float dogY, catY;
    bool dogBack;
};
void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

class Falls : public FallCatcherTest, public ::testing::WithParamInterface<FallCase> {};

// Places both players far from the start, gives the dog a falling velocity and runs one frame. The
// hidden cat must stay where it was put in each case.
TEST_P(Falls, OnlyAPlayerInPlayBelowTheCatchHeightIsPutBackAtTheLevelsStart) {
    const FallCase& c = GetParam();
    dog->node().setPosition({40, c.dogY, 3});
    cat->node().setPosition({40, c.catY, 3});
    body->velocity = {0, -12, 2};
    frames(1);
    if (c.dogBack) {
        EXPECT_EQ(dog->node().position(), (Vec3{1, 0, 10}));
        EXPECT_NEAR(dog->node().eulerAngles().y, 90, 0.01f);
        EXPECT_EQ(body->velocity, Vec3{}) << "still, not still falling";
        EXPECT_TRUE(logHas("FallCatcher on GameManager: Dog fell out of the play area; put back at StartPoints/Start1"))
            << logText();
    } else {
        EXPECT_EQ(dog->node().position(), (Vec3{40, c.dogY, 3}));
    }
    // Counts the lines as well, so a catch is reported once and a player left alone causes no
    // report.
    EXPECT_EQ(putBackLines(), c.dogBack ? 1u : 0u);
    EXPECT_EQ(cat->node().position(), (Vec3{40, c.catY, 3})) << "the hidden one is not in play";
}

// The limit itself is not below: -5.01 is caught, while -5 and -4.9 are left alone, even with a
// downward velocity.
INSTANTIATE_TEST_SUITE_P(Heights, Falls,
                         ::testing::Values(FallCase{"FarBelow", -30, 0, true}, FallCase{"JustBelow", -5.01f, 0, true},
                                           FallCase{"AtTheCatchHeight", -5, 0, false},
                                           FallCase{"FallingStillAbove", -4.9f, 0, false},
                                           FallCase{"OnlyTheHiddenOneBelow", 0, -30, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FallCatcherTest, ThePlayerPutInByPlayerChangeIsCaughtToo) {
    auto* boy = object("Boy");
    manager->PlayerChange(boy);  // the dog's slot, CurrentCharacter 0
    // Takes the dog out of play, so the boy in its slot is the one player left to catch.
    dog->setActive(false);
    boy->node().setPosition({0, -8, 0});
    frames(1);
    EXPECT_EQ(boy->node().position(), (Vec3{1, 0, 10}));
}

TEST_F(FallCatcherTest, ALevelWithoutAStartPointSaysSoOnceAndLetsTheFallGoOn) {
    // Only activities 0 and 1 have start points here, so the lookup for 5 finds none.
    PlayerPrefsManager::setActivityPref(5);
    dog->node().setPosition({0, -8, 0});
    // The dog is below the limit in all three frames, yet the message must come once and not per
    // frame.
    frames(3);
    EXPECT_EQ(dog->node().position(), (Vec3{0, -8, 0}));
    size_t lines = 0;
    for (const auto& l : engine.log().lines()) lines += l.text.find("missing start point of activity 5") != std::string::npos;
    EXPECT_EQ(lines, 1u) << logText();
}

TEST_F(FallCatcherTest, WithoutALevelControllerNothingHappens) {
    // Removes only the manager component; the catcher stays on the same object and keeps running
    // without it.
    engine.destroy(manager);
    engine.flushEndOfFrame();
    dog->node().setPosition({0, -8, 0});
    frames(2);
    EXPECT_EQ(dog->node().position(), (Vec3{0, -8, 0}));
    // Not even a warning is expected, so the whole log has to be empty.
    EXPECT_EQ(engine.log().lines().size(), 0u) << logText();
}

}  // namespace
