#pragma once
// The free-kick kit's slow motion: while a kicked ball that is not yet judged is within radius
// of the goal (the scene's goal detector), time runs at slowScale; it runs at 1 again once the
// kick is judged, the ball leaves that radius, or the turn is reset. A time scale someone else
// set meanwhile (a pause) is left alone.
#include "platform/core/Component.h"

class SlowMotion : public eng::Component {
    ENG_COMPONENT(SlowMotion)

    float radius = 8;
    float slowScale = 0.25f;

    // The scene's slow motion: the newest one created that is still there.
    static SlowMotion* inScene();

    bool slowing() const { return slowing_; }
    int resets() const { return resets_; }

    void Reset();

    void onCreate();
    void onTick();
    void onDeactivate();

private:
    void end();
    bool slowing_ = false;
    int resets_ = 0;
};
