#pragma once
// Every one to three seconds, a copy of a random character template next to itself; before the
// first frame, the first half of the templates take one animator controller and the second half
// the other.
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class SPAWNER : public eng::Component {
    ENG_COMPONENT(SPAWNER)

    std::vector<eng::Ref<eng::GameObject>> characters;  // the last one is never copied
    eng::AssetRef<eng::AnimatorController> F_anim;
    eng::AssetRef<eng::AnimatorController> M_anim;
    float deviation = 0;  // largest random turn of a copy, in degrees, either way

    void onStart();
    void onTick();

private:
    void spawn();

    float randomTime = 0;
    float timeCounter = 0;
    bool toldTooFew_ = false;
};
