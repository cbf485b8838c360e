#pragma once
// An animal that walks a fixed path once, point after point at a constant speed and without
// navigation, and stays on its last point.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class FollowPoints : public eng::Component {
    ENG_COMPONENT(FollowPoints)

    static constexpr float kSpeed = 1.5f;       // units per second
    static constexpr float kReached = 0.5f;     // closer than this, the next point is taken
    static constexpr int kStopPoint = 22;       // the walking flag drops on this child, the 23rd
    static constexpr float kSamePlace = 1e-5f;  // positions closer than this are equal

    eng::Ref<eng::Node> FollowWays;  // its children, in order, are the points

    void onStart();
    void onTick();

private:
    int index = 0;
    eng::Ref<eng::Animator> anim;
    bool toldNoPath_ = false;
    bool toldShortPath_ = false;
};
