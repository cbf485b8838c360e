/*
 * Runs navigation agents through whole frames and checks where they stand, with a mesh built from
 * static boxes and without one. With a mesh, the first frame starts the build and a later one
 * takes it up, so tests spend a frame or two before they measure. NavWorld's frames() waits for
 * the build after each frame, while EngineTest's does not, and the test of the build's timing
 * depends on that difference. Without anything to walk on, agents go straight to their destination
 * from the first frame. The last tests cover unloading a scene and agents on their own.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/unit/navigation/NavWorld.h"

namespace puppy_test {
namespace {

using eng::Vec3;
using State = eng::Navigation::State;

// ---------------------------------------------------------------- on a navigation mesh

// A wall across the middle of a floor, from z = -5 to 5: the way from one side to the other
// goes round one of its ends.
class AroundAWall : public NavWorld {
protected:
    // The wall fills x from -0.5 to 0.5, and the floor reaches 10 units from the middle, which
    // leaves 5 units of floor beyond each end of the wall. The agent starts level with the wall's
    // middle, so the straight line to {5, 0, 0} is blocked.
    AroundAWall() {
        floor();
        box("Wall", {0, 1, 0}, {1, 2, 10});
        dog = agent("Rabbit", {-5, 0, 0});
    }
    eng::NavAgent* dog;
};

TEST_F(AroundAWall, ArrivesWithoutEverPassingThroughTheWall) {
    const Vec3 goal{5, 0, 0};
    dog->setDestination(goal);
    // This frame starts the build and then waits for it to finish; the mesh comes into use on the
    // next one.
    frames(1);
    EXPECT_EQ(dog->node().position(), (Vec3{-5, 0, 0})) << "the mesh is not taken up before the next frame";
    Vec3 last = dog->node().position();
    float longest = 0;
    bool arrived = walk(*dog, goal, 20, [&](Vec3 p) {
        // Where a step crosses the wall's plane, it must be beyond one of the wall's ends.
        if ((last.x < 0) != (p.x < 0)) {
            // The share of the step at which x reaches 0, used to find z there. From (-0.02, 5.5)
            // to (0.02, 5.6) t is 0.5 and z is 5.55, beyond the end at 5. The two x lie on
            // different sides, so the divisor is not 0.
            float t = -last.x / (p.x - last.x);
            EXPECT_GT(std::fabs(last.z + (p.z - last.z) * t), 5.0f) << "through the wall at " << p.x << ", " << p.z;
        }
        EXPECT_FALSE(std::fabs(p.x) < 0.5f && std::fabs(p.z) < 5) << "inside the wall at " << p.x << ", " << p.z;
        longest = std::max(longest, (p - last).length());
        last = p;
    });
    ASSERT_EQ(nav().state(), State::Ready);
    EXPECT_GT(nav().polygons(), 0);
    EXPECT_TRUE(arrived) << "stopped at " << last.x << ", " << last.z;
    // At speed 2 a frame may cover 2 * kFrame; the extra 1% allows for rounding.
    EXPECT_LE(longest, 2 * kFrame * 1.01f) << "never faster than its speed";
    // walk() returns once the agent is within 0.05 of the goal. Five more frames allow 0.2 units,
    // enough to close the gap and to show that it does not overshoot.
    frames(5);
    EXPECT_NEAR((dog->node().position() - goal).length(), 0, 1e-3f) << "stops on the point";
    EXPECT_EQ(nav().pathRequests(), 1u);
}

// Frames as the game runs them: the build starts on the first frame, and the first frame a
// quarter of a second later takes the mesh up, on any machine; the agent stands until then.
TEST_F(AroundAWall, TheMeshIsTakenUpAQuarterOfASecondAfterItsBuildStarts) {
    const Vec3 goal{5, 0, 0};
    dog->setDestination(goal);
    for (int frame = 1; frame <= 5; ++frame) {
        // The base class's frames() is named on purpose: NavWorld's would wait for the build.
        // Frame 1 starts it, frame 5 is 0.2 s later, and the sixth frame, below, is the first at
        // 0.25 s.
        EngineTest::frames(1, 0.05f);
        EXPECT_EQ(nav().state(), State::Building) << "frame " << frame;
        EXPECT_EQ(dog->node().position(), (Vec3{-5, 0, 0})) << "walked before the mesh was taken up";
    }
    EngineTest::frames(1, 0.05f);
    ASSERT_EQ(nav().state(), State::Ready);
    EXPECT_GT(dog->node().position().x, -5) << "set off on the frame that took the mesh up";
    EXPECT_TRUE(walk(*dog, goal, 20));
}

TEST_F(AroundAWall, AWallOffTheWalkableLayersIsNoObstacle) {
    engine.find("Wall")->setLayer(8);
    // A mask of every layer but 8. It is set before the first frame because that is when the build
    // starts.
    nav().setWalkableLayers(~(1u << 8));
    dog->setDestination({5, 0, 0});
    // The straight way keeps z at 0, while a way round the wall would take it past 5.
    float widest = 0;
    EXPECT_TRUE(walk(*dog, {5, 0, 0}, 10, [&](Vec3 p) { widest = std::max(widest, std::fabs(p.z)); }));
    EXPECT_EQ(nav().state(), State::Ready);
    EXPECT_LT(widest, 0.01f) << "went round a wall that is not there";
}

TEST_F(AroundAWall, AsksForAPathOnlyWhenTheDestinationChangesPolygon) {
    dog->setDestination({-5, 0, 3});
    // One frame to build, one to take the mesh up and ask for the first path.
    frames(2);
    ASSERT_EQ(nav().state(), State::Ready);
    ASSERT_EQ(nav().pathRequests(), 1u);
    // Set every frame, creeping along within its polygon: no new path.
    for (int i = 0; i < 20; ++i) {
        dog->setDestination({-5, 0, 3 + 0.01f * i});
        frames(1);
    }
    EXPECT_EQ(nav().pathRequests(), 1u);
    // Across the wall is another polygon: one new path, and then none while it stays put.
    for (int i = 0; i < 20; ++i) {
        dog->setDestination({5, 0, 3});
        frames(1);
    }
    EXPECT_EQ(nav().pathRequests(), 2u);
    EXPECT_TRUE(walk(*dog, {5, 0, 3}, 20));
    // Walking the whole way round the wall crosses polygons without asking for another path.
    EXPECT_EQ(nav().pathRequests(), 2u);
}

TEST_F(AroundAWall, ADisabledAgentStopsWhereItIsAndGoesOnWhenEnabled) {
    dog->setDestination({-5, 0, 8});
    frames(30);
    Vec3 stopped = dog->node().position();
    ASSERT_GT(stopped.z, 0.5f);
    dog->setEnabled(false);
    // The agent leaves the crowd at once, without a frame in between.
    EXPECT_EQ(nav().crowdSize(), 0);
    frames(30);
    EXPECT_EQ(dog->node().position(), stopped);
    dog->setEnabled(true);
    // No destination is set again: the agent kept the old one while disabled.
    EXPECT_TRUE(walk(*dog, {-5, 0, 8}, 10));
}

TEST_F(AroundAWall, WalksAtItsSpeedAndTakesANewSpeedAtOnce) {
    dog->setDestination({-5, 0, 9});
    // These frames get the mesh in use, so that the distance measured next holds no standing
    // still.
    frames(2);
    Vec3 from = dog->node().position();
    frames(25);  // half a second at 2
    EXPECT_NEAR((dog->node().position() - from).length(), 1, 0.05f);
    dog->speed = 0.5f;
    from = dog->node().position();
    frames(50);
    EXPECT_NEAR((dog->node().position() - from).length(), 0.5f, 0.03f);
}

TEST_F(AroundAWall, AgentsWalkingTowardsEachOtherPassWithoutOverlapping) {
    eng::NavAgent* other = agent("Fox", {-5, 0, 8});
    dog->node().setPosition({-5, 0, 2});
    dog->setDestination({-5, 0, 8});
    other->setDestination({-5, 0, 2});
    float closest = 1e9f;
    // Six seconds for a walk of 6 units at speed 2, which takes three on a free way; the rest is
    // for stepping aside.
    for (int i = 0; i < 300; ++i) {
        frames(1);
        closest = std::min(closest, (dog->node().position() - other->node().position()).length());
    }
    // Agents that just touch are 1.0 apart, so 0.8 lets them press together a little but not pass
    // through.
    EXPECT_GT(closest, 0.8f) << "two agents of radius 0.5 went through each other";
    EXPECT_LT((dog->node().position() - Vec3{-5, 0, 8}).length(), 0.3f);
    EXPECT_LT((other->node().position() - Vec3{-5, 0, 2}).length(), 0.3f);
}

TEST_F(NavWorld, AgentsThatComeLaterJoinAndOutgrowTheCrowd) {
    floor(40, 40);
    std::vector<eng::NavAgent*> agents;
    auto more = [&](int n) {
        for (int i = 0; i < n; ++i) {
            int k = int(agents.size());
            // Columns 2 units apart, ten to a row: number 37 stands at x = 7 * 2 - 9 = 5, z = 3 *
            // 2 - 15 = -9. The last row is at z = 3 and walks to 13, still on the floor, which
            // ends at 20.
            agents.push_back(agent("Mouse" + std::to_string(k), {float(k % 10) * 2 - 9, 0, float(k / 10) * 2 - 15}));
        }
    };
    more(40);
    frames(2);
    ASSERT_EQ(nav().state(), State::Ready);
    more(60);  // spawned: past what the crowd was first made for
    for (eng::NavAgent* a : agents) a->setDestination(a->node().position() + Vec3{0, 0, 10});
    frames(300);
    EXPECT_EQ(nav().crowdSize(), 100);
    int arrived = 0;
    for (eng::NavAgent* a : agents) arrived += (a->node().position() - a->destination).length() < 0.1f;
    EXPECT_EQ(arrived, 100);
}

// ---------------------------------------------------------------- without a mesh

TEST_F(NavWorld, WithNothingToWalkOnAgentsWalkStraightAndOneWarningSaysSo) {
    eng::GameObject* zone = box("Zone", {0, 0, 0}, {4, 4, 4});
    zone->getComponent<eng::BoxCollider>()->isTrigger = true;  // a trigger is nothing to walk on
    eng::NavAgent* a = agent("A", {0, 0, 0}, 1);
    eng::NavAgent* b = agent("B", {1, 0, 0}, 1);
    a->setDestination({3, 0, 4});
    b->setDestination({1, 0, -10});
    frames(50);
    EXPECT_EQ(nav().state(), State::Straight);
    // The destination is 5 units off in direction (0.6, 0, 0.8), and one second at speed 1 goes 1
    // unit along it. No frame is lost waiting for a mesh.
    EXPECT_NEAR((a->node().position() - Vec3{0.6f, 0, 0.8f}).length(), 0, 1e-4f);
    EXPECT_NEAR((b->node().position() - Vec3{1, 0, -1}).length(), 0, 1e-4f);
    EXPECT_EQ(warningsWith("no walkable geometry"), 1) << logText();
}

// ---------------------------------------------------------------- the scene going

TEST_F(NavWorld, UnloadingTheSceneReleasesItsAgentsAndMesh) {
    std::vector<eng::GameObject*> roots;
    for (const char* name : {"Floor", "Rabbit", "Fox"}) roots.push_back(engine.createDetached(name));
    roots[0]->addComponent<eng::BoxCollider>()->size = {20, 1, 20};
    roots[0]->node().setPosition({0, -0.5f, 0});
    roots[1]->addComponent<eng::NavAgent>()->setDestination({5, 0, 5});
    roots[2]->addComponent<eng::NavAgent>()->setDestination({-5, 0, 5});
    load(roots);
    frames(3);
    ASSERT_EQ(nav().state(), State::Ready);
    ASSERT_EQ(nav().crowdSize(), 2);

    // An empty scene. The checks that follow run before any frame, so the release must happen in
    // the load itself.
    load({});
    EXPECT_EQ(nav().crowdSize(), 0);
    EXPECT_EQ(nav().polygons(), 0);
    EXPECT_EQ(nav().state(), State::Idle);
    // The next scene has nothing to walk on: the old mesh is not there to walk on either.
    eng::GameObject* mouse = engine.createDetached("Mouse");
    mouse->addComponent<eng::NavAgent>()->setDestination({0, 0, 1});
    load({mouse});
    frames(2);
    EXPECT_EQ(nav().state(), State::Straight);
    EXPECT_EQ(nav().crowdSize(), 0);
    EXPECT_GT(mouse->node().position().z, 0);
}

// ---------------------------------------------------------------- where the scene has no mesh

class Agent : public NavWorld {
protected:
    // No floor is made, so the agent walks straight. The member `agent` hides NavWorld's helper of
    // that name in this fixture and its tests.
    Agent() {
        animal = object("Animal");
        agent = add<eng::NavAgent>(animal);
        agent->speed = 1;
    }
    eng::GameObject* animal;
    eng::NavAgent* agent;
};

TEST_F(Agent, WalksStraightAtItsSpeedAndStopsAtTheDestination) {
    agent->setDestination({3, 0, 4});
    // Half a second at speed 1 is 0.5 units of the 5, a tenth of the way: (0.3, 0, 0.4).
    frames(1, 0.5f);
    eng::Vec3 p = animal->node().position();
    EXPECT_NEAR(p.x, 0.3f, 1e-5);
    EXPECT_NEAR(p.z, 0.4f, 1e-5);
    eng::Vec3 f = animal->node().forward();
    EXPECT_NEAR(f.x, 0.6f, 1e-4);
    EXPECT_NEAR(f.z, 0.8f, 1e-4);
    // Six seconds for the 4.5 units left. The exact comparison shows that the last step is cut
    // short at the destination.
    frames(12, 0.5f);
    EXPECT_EQ(animal->node().position(), (eng::Vec3{3, 0, 4}));
}

TEST_F(Agent, StandsStillWithoutADestinationWhileDisabledOrWhileTimeStands) {
    frames(3, 0.5f);
    EXPECT_EQ(animal->node().position(), eng::Vec3{});
    agent->setDestination({0, 0, 10});
    agent->setEnabled(false);
    frames(3, 0.5f);
    EXPECT_EQ(animal->node().position(), eng::Vec3{});
    agent->setEnabled(true);
    // The agent is enabled and has a destination by now, so stopped time is the one thing that
    // holds it.
    engine.setTimeScale(0);
    frames(3, 0.5f);
    EXPECT_EQ(animal->node().position(), eng::Vec3{});
}

TEST_F(Agent, ADestinationFromTheSceneSendsItAndItsCopiesThere) {
    // The field is written by name, without a call to setDestination, and the copy is made before
    // any frame has run. Both must still set off.
    write(*agent, "destination", {0, 0, 10});
    eng::GameObject* copy = engine.instantiate(*animal);
    frames(1, 1);
    EXPECT_NEAR(animal->node().position().z, 1, 1e-5);
    EXPECT_NEAR(copy->node().position().z, 1, 1e-5);
}

}  // namespace
}  // namespace puppy_test
