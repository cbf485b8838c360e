/*
 * Measures the part lists that eng::figureParts builds for creature figures. The poses are
 * compared by numbers drawn from the part matrices: an extent over the corners, or the summed
 * shift between two moments. The bounds are mostly loose inequalities, so they pin down what a
 * pose does rather than an exact shape.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sceneview/Figures.h"

namespace {

using eng::FigureKind;
using eng::FigurePose;

// The figure's extent: lowest and highest y, frontmost z, over the unit corners of its parts
// whose middle lies at least `fromZ` forward (the head: 0.3).
struct Extent {
    // Starts inside out so the first corner replaces every bound; if no part passes the filter,
    // these values come back unchanged.
    float bottom = 1e9f, top = -1e9f, front = -1e9f;
};
Extent extentOf(const std::vector<eng::FigurePart>& parts, float fromZ = -1e9f) {
    Extent e;
    for (const auto& p : parts)
        if ((p.model * glm::vec4(0, 0, 0, 1)).z >= fromZ)
            for (float x : {-0.5f, 0.5f})
                for (float y : {-0.5f, 0.5f})
                    for (float z : {-0.5f, 0.5f}) {
                        // Going through all eight corners keeps the bounds right for a turned
                        // part, where no single corner is known to be lowest.
                        glm::vec4 w = p.model * glm::vec4(x, y, z, 1);
                        e.bottom = std::min(e.bottom, w.y);
                        e.top = std::max(e.top, w.y);
                        e.front = std::max(e.front, w.z);
                    }
    return e;
}

// How far the parts moved between two poses, summed.
float motion(const std::vector<eng::FigurePart>& a, const std::vector<eng::FigurePart>& b) {
    float sum = 0;
    // Parts are paired by index, so both lists must come from the same kind of figure in the same
    // order. The point followed is the middle of each part's lower end, which moves even when a
    // part only turns about its centre.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        sum += glm::distance(a[i].model * glm::vec4(0, -0.5f, 0, 1), b[i].model * glm::vec4(0, -0.5f, 0, 1));
    return sum;
}

TEST(Figures, EachKindStandsOnTheGroundAsTallAsItsCharacter) {
    for (FigureKind kind :
         {FigureKind::Dog, FigureKind::Cat, FigureKind::Person, FigureKind::Bird, FigureKind::Critter}) {
        SCOPED_TRACE(int(kind));
        auto parts = eng::figureParts(kind, {}, 0.9f, "Dog0");
        EXPECT_GE(parts.size(), 5u) << "a few shapes, not a box";
        Extent e = extentOf(parts);
        EXPECT_NEAR(e.bottom, 0, 0.12f);
        EXPECT_GT(e.top, 0.5f);
        EXPECT_LT(e.top, 1.3f);
    }
}

TEST(Figures, WalkingAndRunningSwingTheLegsStandingKeepsThemStill) {
    // The pose is taken by value, so setting the clock leaves the caller's pose alone and one pose
    // can be sampled at two moments.
    auto at = [](FigurePose p, float t) {
        p.clock = t;
        return eng::figureParts(FigureKind::Dog, p, 0.9f, "Dog0");
    };
    FigurePose idle, walking, running;
    walking.walking = true;
    running.walking = running.running = true;
    float stand = motion(at(idle, 0.1f), at(idle, 0.2f));
    float walk = motion(at(walking, 0.1f), at(walking, 0.2f));
    float run = motion(at(running, 0.1f), at(running, 0.2f));
    // The margin is measured against the standing figure, not zero, so small idle movement is
    // allowed.
    EXPECT_GT(walk, stand + 0.05f);
    EXPECT_GT(run, walk);
}

TEST(Figures, EatingLowersTheHeadAttackingThrustsItDyingLaysTheBodyDown) {
    FigurePose stand, eat, bite, die;
    // One shared clock leaves the flag as the only difference between the poses.
    stand.clock = eat.clock = bite.clock = die.clock = 0.3f;
    eat.eating = true;
    bite.attacking = true;
    die.dying = true;
    Extent s = extentOf(eng::figureParts(FigureKind::Dog, stand, 0.9f, "Dog0"));
    // With the 0.3 limit only parts whose middle is that far forward count, so a high back or tail
    // cannot hide a lowered head.
    float head = extentOf(eng::figureParts(FigureKind::Dog, stand, 0.9f, "Dog0"), 0.3f).top;
    EXPECT_LT(extentOf(eng::figureParts(FigureKind::Dog, eat, 0.9f, "Dog0"), 0.3f).top, head - 0.1f);
    EXPECT_GT(extentOf(eng::figureParts(FigureKind::Dog, bite, 0.9f, "Dog0")).front, s.front + 0.02f);
    EXPECT_LT(extentOf(eng::figureParts(FigureKind::Dog, die, 0.9f, "Dog0")).top, s.top - 0.2f);
}

TEST(Figures, ACoatGivenWinsOverTheKindsOwnColours) {
    glm::vec4 husky(0.6f, 0.6f, 0.7f, 1);
    auto parts = eng::figureParts(FigureKind::Dog, {}, 0.9f, "Dog0", &husky);
    EXPECT_EQ(parts[0].color, husky);
}

}  // namespace
