#pragma once
// A running light along a trail of sprite pairs: the trail's children are the pairs, each with
// two sprites (its children 0 and 1), and one sprite at a time shows at full opacity while the
// rest stay dimmed, moving on one sprite every `time` seconds, for as long as the trail is shown.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Routine.h"

class Trails : public eng::Component {
    ENG_COMPONENT(Trails)

    static constexpr float kDimmed = 0.6f;
    static constexpr float kLit = 1;

    float time = 0.3f;

    void onActivate();
    eng::Routine StartTrails();

private:
    // Sprite `side` (0: A, 1: B) of pair `pair`; nullptr when the trail lacks it.
    eng::SpriteRenderer* sprite(int pair, int side) const;
};
