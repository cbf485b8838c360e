#pragma once
// A trigger volume that removes whatever comes into it: the scene's bin for things that fall
// or are thrown out of the playing area.
#include "platform/core/Component.h"
#include "platform/physics/Collider.h"

class DESTROYER : public eng::Component {
    ENG_COMPONENT(DESTROYER)

    void onTriggerEnter(eng::Collider& other);
};
