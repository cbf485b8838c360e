#pragma once
// A sequence of zone effects shown one at a time: each step hides the current effect and shows
// the next, and at the end of the sequence the last one starts over.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class ZoneParitcles : public eng::Component {
    ENG_COMPONENT(ZoneParitcles)

    std::vector<eng::Ref<eng::GameObject>> Paritcles;

    void ActivateNextParticle();

private:
    int i = 0;  // the effect shown now; it only moves forward
};
