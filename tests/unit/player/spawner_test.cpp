/*
 * Runs the spawner in a small engine and watches the copies it makes. The fixture builds three
 * inactive templates and a turned spawner; the tests step frames and look for new root objects,
 * checking timing, placement and choice of template. A second fixture, run once per case, checks
 * which animator controller each template holds after the first frame.
 */
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "player/SPAWNER.h"
#include "tests/unit/support/Fixture.h"

namespace {

// Provides templates T0 to T2 under an inactive-neutral parent object and a spawner that lists
// them in that order. The engine owns the objects; the pointers here are only for looking at them.
class Spawning : public puppy_test::EngineTest {
protected:
    Spawning() {
        eng::GameObject* shelf = object("Templates");
        for (const char* name : {"T0", "T1", "T2"}) {
            eng::GameObject* t = object(name, shelf);
            t->setActive(false);
            add<eng::Animator>(t);
            templates.push_back(t);
        }
        eng::GameObject* at = object("Spawner");
        at->node().setPosition({2, 1, -3});
        // The turn keeps the spawner's own axes apart from the world's, so an offset along the
        // wrong axis shows up in the placement checks.
        at->node().setEulerAngles({0, 30, 0});
        spawner = add<SPAWNER>(at);
        for (auto* t : templates) spawner->characters.push_back(t);
    }
    // Copies are roots named after their template.
    std::vector<eng::GameObject*> copies() const {
        std::vector<eng::GameObject*> out;
        // Templates hang below another object and so are not roots. Names must have two characters
        // starting with T, which also leaves out "Templates".
        for (eng::GameObject* o : engine.roots())
            if (o->name().size() == 2 && o->name()[0] == 'T') out.push_back(o);
        return out;
    }

    std::vector<eng::GameObject*> templates;
    SPAWNER* spawner = nullptr;
};

// Each wait is a whole 1, 2 or 3 s, counted from the frame after the spawn and only over it
// strictly, so a spawn follows the last one by the wait plus at most a frame or two of rounding.
TEST_F(Spawning, CopiesComeEveryOneToThreeSecondsBesideTheSpawnerFromTheFirstTwoTemplates) {
    spawner->deviation = 20;
    std::vector<int> spawnFrames;
    std::map<std::string, int> byTemplate;
    std::set<int> waits;
    size_t known = 0;
    // At 0.02 s a frame this is 60 s. Even if each wait were 3 s there would be about 19 spawns,
    // well over the ten required below.
    for (int f = 1; f <= 3000; ++f) {
        frames(1);
        std::vector<eng::GameObject*> now = copies();
        if (now.size() == known) continue;
        // More than one new copy in a single frame would break the bookkeeping, as only the newest
        // root is examined.
        ASSERT_EQ(now.size(), known + 1) << "frame " << f;
        known = now.size();
        spawnFrames.push_back(f);
        eng::GameObject* copy = now.back();
        ++byTemplate[copy->name()];
        EXPECT_FALSE(copy->activeSelf());
        const eng::Node& s = spawner->node();
        const eng::Vec3 offset = copy->node().position() - s.position();
        // The offset is split along the spawner's axes: up to one unit to either side, nothing
        // forward or up.
        EXPECT_LE(std::fabs(eng::Vec3::dot(offset, s.right())), 1.0001f);
        EXPECT_NEAR(eng::Vec3::dot(offset, s.forward()), 0, 1e-4);
        EXPECT_NEAR(eng::Vec3::dot(offset, s.up()), 0, 1e-4);
        // Plain subtraction works because the yaw stays between 10 and 50 degrees (30 plus or
        // minus 20), far from the wrap at 360.
        const float turn = copy->node().eulerAngles().y - s.eulerAngles().y;
        EXPECT_LE(std::fabs(turn), 20.001f);
        waits.insert(int(std::lround(spawner->type().read(*spawner, "randomTime")->get<float>())));
    }
    ASSERT_GE(spawnFrames.size(), 10u);
    EXPECT_EQ(spawnFrames[0], 2);
    for (size_t i = 1; i < spawnFrames.size(); ++i) {
        // Spawns at frames 2 and 53 are 51 frames apart, so the gap is 1.02 s: whole part 1,
        // remainder 0.02, within the allowed 0.05. A gap of exactly 50 frames would fail the
        // strict check.
        const float gap = float(spawnFrames[i] - spawnFrames[i - 1]) * kFrame;
        const float whole = std::floor(gap);
        EXPECT_TRUE(whole >= 1 && whole <= 3) << gap;
        EXPECT_GT(gap - whole, 0) << gap;
        EXPECT_LE(gap - whole, 2.5f * kFrame) << gap;
    }
    EXPECT_EQ(waits, (std::set<int>{1, 2, 3}));
    EXPECT_GT(byTemplate["T0"], 0);
    EXPECT_GT(byTemplate["T1"], 0);
    EXPECT_EQ(byTemplate.count("T2"), 0u);
    EXPECT_EQ(logText(), "");
}

TEST_F(Spawning, AMissingTemplateLosesItsTurnAndIsToldOncePerTurn) {
    engine.destroy(templates[0]);
    engine.destroy(templates[1]);
    // The first turn falls on frame 2 and the next is at least 51 frames later, at frame 53, so
    // these 52 frames hold just one turn.
    frames(2 + 50);
    EXPECT_TRUE(copies().empty());
    int told = 0;
    for (const auto& l : engine.log().lines()) told += l.text.find("spawn: characters[") != std::string::npos;
    EXPECT_EQ(told, 1) << logText();
}

TEST_F(Spawning, ASingleTemplateIsTheLastAndIsNeverCopied) {
    // Only T0 is left, which makes it the last entry, the one that is passed over.
    spawner->characters.resize(1);
    frames(200);
    EXPECT_TRUE(copies().empty());
    EXPECT_EQ(engine.log().lines().size(), 1u) << logText();
}

struct SplitCase {
    int templates;
    std::vector<const char*> controllers;  // after the first frame, by template
};

class ControllerSplit : public puppy_test::EngineTest, public ::testing::WithParamInterface<SplitCase> {};

// Below the middle index the first controller, above it the second; the middle and the last
// template keep their own.
TEST_P(ControllerSplit, TheFirstHalfTakesOneControllerAndTheSecondHalfTheOther) {
    const SplitCase& c = GetParam();
    auto controller = [](const char* name) {
        auto a = std::make_shared<eng::AnimatorController>();
        a->name = name;
        return eng::AssetRef<eng::AnimatorController>(a);
    };
    const auto own = controller("own"), female = controller("female"), male = controller("male");
    auto* s = add<SPAWNER>(object("Spawner"));
    s->F_anim = female;
    s->M_anim = male;
    std::vector<eng::Animator*> animators;
    for (int i = 0; i < c.templates; ++i) {
        eng::GameObject* t = object("T" + std::to_string(i));
        t->setActive(false);
        animators.push_back(add<eng::Animator>(t));
        // Gives each template a recognisable controller, so one that the spawner leaves alone can
        // be told from one it changed.
        animators.back()->controller = own;
        s->characters.push_back(t);
    }
    frames(1);
    for (int i = 0; i < c.templates; ++i)
        EXPECT_EQ(animators[size_t(i)]->controller->name, c.controllers[size_t(i)]) << "template " << i;
}

// The middle index is the count divided by two, rounded down. With five templates it is 2: 0 and 1
// get female, 3 gets male, and 4 keeps its own as the last. With six it is 3, so only 4 gets male.
INSTANTIATE_TEST_SUITE_P(Templates, ControllerSplit,
                         ::testing::Values(SplitCase{1, {"own"}}, SplitCase{2, {"female", "own"}},
                                           SplitCase{3, {"female", "own", "own"}},
                                           SplitCase{5, {"female", "female", "own", "male", "own"}},
                                           SplitCase{6, {"female", "female", "female", "own", "male", "own"}}));

}  // namespace
