#include "player/AnimalAI.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Fault.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/PrefStore.h"
#include "player/Attack.h"

ENG_DESCRIBE(AnimalAI, t) {
    using A = AnimalAI;
    t.field("Target", &A::Target);
    t.field("AnimalWayPoint", &A::AnimalWayPoint);
    t.field("AgentAi", &A::AgentAi).readOnly();
    t.field("anim", &A::anim).readOnly();
    t.field("player", &A::player).readOnly();
    t.field("PlayerOut", &A::PlayerOut).readOnly();
}

void AnimalAI::onStart() {
    anim = getComponent<eng::Animator>();
    AgentAi = getComponent<eng::NavAgent>();
    // Told once here: each step that needs them does without.
    if (!anim) engine().log().error(describe() + ": missing Animator; the animal's walking is not shown");
    if (!AgentAi) engine().log().error(describe() + ": missing NavAgent; the animal stands still");
    eng::guarded(this, "start: first waypoint", [&] { chooseAnyWaypoint(); });
    setMoving(true);
}

void AnimalAI::chooseAnyWaypoint() {
    if (AnimalWayPoint.size() < kWaypointsUsed)
        throw eng::Fault("AnimalWayPoint has " + std::to_string(AnimalWayPoint.size()) + " entries; " +
                         std::to_string(kWaypointsUsed) + " are needed");
    Target = AnimalWayPoint[size_t(engine().random().range(0, kWaypointsUsed))];
}

// Redraws while the draw is the waypoint just reached; one that is not among the first three
// never matches.
void AnimalAI::chooseNextWaypoint(const eng::Node& reached) {
    if (AnimalWayPoint.size() < kWaypointsUsed)
        throw eng::Fault("AnimalWayPoint has " + std::to_string(AnimalWayPoint.size()) + " entries; " +
                         std::to_string(kWaypointsUsed) + " are needed");
    bool another = false;
    for (int i = 0; i < kWaypointsUsed; ++i) another = another || AnimalWayPoint[size_t(i)].get() != &reached;
    // Three entries naming one waypoint would redraw for ever.
    if (!another) throw eng::Fault("the first three AnimalWayPoint entries are all " + reached.gameObject().name());
    eng::Node* next = nullptr;
    do next = AnimalWayPoint[size_t(engine().random().range(0, kWaypointsUsed))].get();
    while (next == &reached);
    Target = next;
}

void AnimalAI::setMoving(bool on) {
    if (eng::Animator* a = anim.get()) a->setBool("enemyMove", on);
}

void AnimalAI::setSpeed(float speed) {
    if (eng::NavAgent* agent = AgentAi.get()) agent->speed = speed;
}

void AnimalAI::onTick() {
    eng::NavAgent* agent = AgentAi.get();
    eng::Node* target = Target.get();
    if (agent && target) {
        agent->setDestination(target->position());
    } else if (agent && !toldNoTarget_) {
        toldNoTarget_ = true;
        engine().log().error(describe() + ": missing Target; the animal stands still");
    }
    if (!PlayerOut) return;
    // A player who is gone is as far out of reach as one who ran away.
    eng::GameObject* chased = player.get();
    if (!chased || eng::Vec3::distance(chased->node().position(), node().position()) > kGiveUpDistance) giveUp();
}

void AnimalAI::giveUp() {
    engine().store().setInt("FollowPlayer", 0);
    engine().log().info("distance increased from 10");
    setSpeed(kPatrolSpeed);
    eng::guarded(this, "give up: waypoint", [&] { chooseAnyWaypoint(); });
    // The hunt ends for every animal, not only this one.
    if (Attack* hunter = Attack::instance()) hunter->Attacked = false;
    PlayerOut = false;
}

void AnimalAI::onTriggerEnter(eng::Collider& other) {
    eng::GameObject& o = other.gameObject();
    if (o.compareTag("WayPoint")) {
        setMoving(false);
        chooseNextWaypoint(o.node());
        setMoving(true);
    } else if (o.compareTag("Player")) {
        player = &o;
    }
}

void AnimalAI::onTriggerStay(eng::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    Attack* hunter = Attack::instance();
    if (!hunter || !hunter->Attacked) return;
    Target = &other.gameObject().node();
    setSpeed(kApproachSpeed);
}

// The target stays: an animal that was approaching the player now runs after it.
void AnimalAI::onTriggerExit(eng::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    PlayerOut = true;
    setSpeed(kFollowSpeed);
}
