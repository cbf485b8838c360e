#pragma once
// A loose house object that makes a dropping sound when it hits something, except in the first
// 2 s after the scene starts, while everything settles.
#include "platform/core/Component.h"
#include "platform/kits/house/House.h"
#include "platform/physics/Collision.h"
#include "platform/time/Routine.h"

class Pickupable : public eng::Component {
    ENG_COMPONENT(Pickupable)

    static constexpr double kWarmUpSeconds = 2;

    void onStart();
    void onCollisionEnter(const eng::Collision& collision);

private:
    eng::Routine warmUpRoutine();
    eng::Ref<House> bh;
    bool warmUp = false;
    bool toldTooFewSounds_ = false;
};
