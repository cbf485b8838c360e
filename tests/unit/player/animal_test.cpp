#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Fault.h"
#include "tests/unit/player/HuntWorld.h"

namespace {

using puppy_test::HuntWorld;

class Patrol : public HuntWorld {
protected:
    Patrol() {
        // A triangle: no way between two of them passes the third.
        const eng::Vec3 corners[3] = {{-10, 0, 10}, {10, 0, 10}, {0, 0, -10}};
        for (int i = 0; i < 3; ++i) {
            waypoints[i]->setTag("WayPoint");
            waypoints[i]->node().setPosition(corners[i]);
            add<eng::BoxCollider>(waypoints[i])->isTrigger = true;
        }
        rabbit = animal("rabbit");
        add<eng::PhysicsBody>(rabbit)->isKinematic = true;
        ai = rabbit->getComponent<AnimalAI>();
        frames(1);
    }
    int indexOf(const eng::Node* n) const {
        for (int i = 0; i < 3; ++i)
            if (&waypoints[i]->node() == n) return i;
        return -1;
    }
    int target() { return indexOf(ai->Target.get()); }
    void reach(int i) {
        ASSERT_TRUE(engine.service<eng::Physics>().deliverTrigger(*rabbit, *waypoints[i], eng::ContactPhase::Enter));
    }

    eng::GameObject* rabbit = nullptr;
    AnimalAI* ai = nullptr;
};

// Each arrival draws again until the draw is not the waypoint reached, so the other two share
// the choices and the one reached never comes back at once.
TEST_F(Patrol, AReachedWaypointIsNeverTheNextTarget) {
    constexpr int kArrivals = 600;
    std::map<std::pair<int, int>, int> seen;
    ASSERT_GE(target(), 0);
    for (int i = 0; i < kArrivals; ++i) {
        const int reached = target();
        reach(reached);
        const int next = target();
        ASSERT_GE(next, 0);
        ASSERT_NE(next, reached) << "arrival " << i;
        ++seen[{reached, next}];
    }
    // About 100 each of the six moves; 50 is more than five standard deviations away.
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [move, count] : seen) EXPECT_GT(count, 50) << move.first << " -> " << move.second;
    EXPECT_EQ(logText(), "");
}

TEST_F(Patrol, ThreeEntriesNamingOneWaypointAreAFaultNotAnEndlessDraw) {
    ai->AnimalWayPoint = {&waypoints[1]->node(), &waypoints[1]->node(), &waypoints[1]->node(), &waypoints[0]->node()};
    ai->Target = &waypoints[2]->node();
    reach(1);
    EXPECT_EQ(target(), 2);
    EXPECT_TRUE(logHas("the first three AnimalWayPoint entries are all WP1")) << logText();
    // A waypoint not among the first three never matches: any draw is taken.
    reach(0);
    EXPECT_EQ(target(), 1);
}

TEST_F(Patrol, TooFewWaypointsLeaveTheTargetAndAreTold) {
    ai->AnimalWayPoint.resize(2);
    ai->Target = &waypoints[2]->node();
    reach(0);
    EXPECT_EQ(target(), 2);
    EXPECT_TRUE(logHas("AnimalWayPoint has 2 entries; 3 are needed")) << logText();
}

// Computed contacts: the agent walks the animal into each waypoint's volume in turn.
TEST_F(Patrol, TheAnimalWalksFromWaypointToWaypoint) {
    engine.service<eng::Physics>().setContactMode(eng::ContactMode::Computed);
    rabbit->getComponent<eng::NavAgent>()->speed = 10;
    int last = target(), changes = 0;
    for (int f = 0; f < 1500; ++f) {
        frames(1);
        const int now = target();
        if (now == last) continue;
        // The new target was chosen on arrival at the old one.
        EXPECT_LT(eng::Vec3::distance(rabbit->node().position(), waypoints[last]->node().position()), 1.5f);
        ++changes;
        last = now;
    }
    EXPECT_GE(changes, 10);
    EXPECT_EQ(logText(), "");
}

// The hunt state is one flag for every animal: a give-up clears it for the others too.
TEST_F(HuntWorld, AGiveUpEndsTheHuntForEveryAnimal) {
    eng::GameObject* a = animal("duck");
    eng::GameObject* b = animal("duck");
    add<eng::PhysicsBody>(a)->isKinematic = true;
    add<eng::PhysicsBody>(b)->isKinematic = true;
    for (auto* animal : {a, b}) add<eng::SphereCollider>(animal)->isTrigger = true;
    eng::GameObject* player = object("Player");
    player->setTag("Player");
    add<eng::BoxCollider>(player);
    frames(1);
    attack->Attacked = true;
    auto& physics = engine.service<eng::Physics>();
    for (auto* animal : {a, b}) {
        physics.deliverTrigger(*player, *animal, eng::ContactPhase::Enter);
        physics.deliverTrigger(*player, *animal, eng::ContactPhase::Stay);
        EXPECT_EQ(animal->getComponent<AnimalAI>()->Target.get(), &player->node());
        EXPECT_EQ(animal->getComponent<eng::NavAgent>()->speed, AnimalAI::kApproachSpeed);
    }
    physics.deliverTrigger(*player, *a, eng::ContactPhase::Exit);
    player->node().setPosition({0, 0, 10.5f});
    frames(1);
    EXPECT_FALSE(attack->Attacked);
    EXPECT_EQ(a->getComponent<eng::NavAgent>()->speed, AnimalAI::kPatrolSpeed);
    // The other animal still holds the player, but without the flag it no longer turns to it.
    physics.deliverTrigger(*player, *b, eng::ContactPhase::Stay);
    EXPECT_EQ(b->getComponent<eng::NavAgent>()->speed, AnimalAI::kApproachSpeed);
    b->getComponent<AnimalAI>()->Target = &waypoints[0]->node();
    physics.deliverTrigger(*player, *b, eng::ContactPhase::Stay);
    EXPECT_EQ(b->getComponent<AnimalAI>()->Target.get(), &waypoints[0]->node());
    EXPECT_EQ(engine.store().getInt("FollowPlayer", -1), 0);
}

// Exactly 10 units away is not yet out of reach; a player who is gone is.
TEST_F(HuntWorld, TheChaseEndsBeyondTenUnitsOrWhenThePlayerIsGone) {
    eng::GameObject* a = animal("duck");
    add<eng::PhysicsBody>(a)->isKinematic = true;
    add<eng::SphereCollider>(a)->isTrigger = true;
    eng::GameObject* player = object("Player");
    player->setTag("Player");
    add<eng::BoxCollider>(player);
    frames(1);
    // Held in place, so that the distance is the one set here.
    a->getComponent<eng::NavAgent>()->setEnabled(false);
    auto& physics = engine.service<eng::Physics>();
    physics.deliverTrigger(*player, *a, eng::ContactPhase::Enter);
    physics.deliverTrigger(*player, *a, eng::ContactPhase::Exit);
    player->node().setPosition({0, 0, 10});
    frames(3);
    EXPECT_EQ(a->getComponent<eng::NavAgent>()->speed, AnimalAI::kFollowSpeed);
    EXPECT_FALSE(logHas("distance increased from 10"));
    engine.destroy(player);
    frames(1);
    EXPECT_EQ(a->getComponent<eng::NavAgent>()->speed, AnimalAI::kPatrolSpeed);
    EXPECT_TRUE(logHas("distance increased from 10"));
}

}  // namespace
