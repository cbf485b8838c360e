#pragma once
// A zone's trigger volume: each time the player comes into it, the zone effects move on by one.
// Every zone of a sequence moves the same sequence on.
#include "platform/core/Component.h"
#include "platform/physics/Collider.h"
#include "props/ZoneParitcles.h"

class ParticleController : public eng::Component {
    ENG_COMPONENT(ParticleController)

    eng::Ref<ZoneParitcles> zoneparticle;

    void onTriggerEnter(eng::Collider& other);
};
