#pragma once
// A hunted animal that walks with a navigation agent: it patrols between its first three
// waypoints; once the player has bitten an animal, it turns towards a player inside its trigger
// volume slowly, chases the player fast after the player leaves, and gives up beyond 10 units.
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/navigation/NavAgent.h"

class AnimalAI : public eng::Component {
    ENG_COMPONENT(AnimalAI)

    static constexpr int kWaypointsUsed = 3;
    static constexpr float kGiveUpDistance = 10;
    static constexpr float kApproachSpeed = 0.5f;
    static constexpr float kFollowSpeed = 4;
    static constexpr float kPatrolSpeed = 2;  // after a give-up; before that the scene's own

    eng::Ref<eng::Node> Target;  // chosen before the first frame, whatever the scene says
    std::vector<eng::Ref<eng::Node>> AnimalWayPoint;

    void onStart();
    void onTick();
    void onTriggerEnter(eng::Collider& other);
    void onTriggerStay(eng::Collider& other);
    void onTriggerExit(eng::Collider& other);

private:
    void chooseAnyWaypoint();
    void chooseNextWaypoint(const eng::Node& reached);
    void giveUp();
    void setMoving(bool on);
    void setSpeed(float speed);

    eng::Ref<eng::NavAgent> AgentAi;
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::GameObject> player;
    bool PlayerOut = false;
    bool toldNoTarget_ = false;
};
