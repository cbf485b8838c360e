#pragma once
// The free-kick kit's camera: stands behind the ball on the line to the goal (the scene's goal
// detector) and looks at the goal while the kick is lined up, then follows the ball in flight
// and looks at it. It glides after the ball, in scaled time, so slow motion slows it too.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class KickCamera : public eng::Component {
    ENG_COMPONENT(KickCamera)

    float back = 5;    // metres behind the ball
    float height = 2;  // metres above the ball
    float follow = 4;  // how fast it closes on where it should be: the share left shrinks by e each 1/follow s

    // The scene's kit camera: the newest one created that is still there.
    static KickCamera* inScene();

    int resets() const { return resets_; }

    // Back behind the ball at once.
    void Reset();

    void onCreate();
    void onLateTick();

private:
    // Where the camera should be and what it should look at now; false without ball or goal.
    bool wanted(eng::Vec3& at, eng::Vec3& lookAt) const;
    int resets_ = 0;
};
