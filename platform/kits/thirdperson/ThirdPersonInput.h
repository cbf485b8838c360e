#pragma once
// The character kit's input: reads the move axes (the virtual stick, else the keyboard) and the
// jump key, turns them into a move relative to the main camera (the world when there is none)
// for the motor on the same object, and carries the game's attack entry points.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/time/Routine.h"

namespace eng {

class ThirdPersonMotor;

class ThirdPersonInput : public Component {
    ENG_COMPONENT(ThirdPersonInput)
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string jumpKey = "Space";
    // The paw or hand whose box collider is on only while an attack lands.
    Ref<GameObject> CatHand;
    // What an attack goes for, by tag: the character first turns to face the nearest of them
    // within attackReach (between positions). One counts while an enabled box collider of its
    // own is there to be struck; a creature that has lost it is out of the fight.
    std::vector<std::string> attackTargets;
    float attackReach = 1.5f;

    static constexpr double kAttackSeconds = 0.5;

    // Jumps exactly as the jump key does: only when the motor's jump conditions hold now.
    void Jumped();
    // Turns to the nearest target, then "Attack" on this object's animator for kAttackSeconds of
    // scaled time; each call runs its own.
    void Attack();
    void AttackBegin();
    void AttackEnd();

    // The move the axes ask for, in world space, at most 1 long.
    Vec3 moveFromAxes() const;
    // The nearest target within reach; nullptr when there is none.
    GameObject* nearestTarget() const;

    void onStart();
    void onTick();

private:
    Routine attackPose();
    float axis(const std::string& name) const;
    void setHand(bool on);
};

}  // namespace eng
