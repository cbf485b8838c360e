#pragma once
// Turns its node about the vertical axis by curve(elapsed time) x speed degrees each frame,
// keeping it level.
#include "platform/anim/Curve.h"
#include "platform/core/Component.h"

class Rotator : public eng::Component {
    ENG_COMPONENT(Rotator)

    eng::AssetRef<eng::Curve> curve;  // degrees per frame for each unit of speed, over time
    float speed = 0;

    void onTick();

private:
    float time = 0;  // seconds ticked; never rewound
};
