#pragma once
// The free-kick kit's goalkeeper: once a kick is on its way and his level's reaction time has
// passed, he reads where the ball will cross his line and dives for it, as far as his level's
// reach lets him, at his level's dive speed (the flying goalkeeper on his object does the
// flying). A ball moving away from his goal draws no dive. Touching the ball saves the kick.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {
struct Collision;
}

class Goalkeeper : public eng::Component {
    ENG_COMPONENT(Goalkeeper)

    // Height of his body's middle above his feet: the part of him that goes to the ball.
    float centreHeight = 1;

    // The scene's goalkeeper: the newest one created that is still there.
    static Goalkeeper* inScene();

    bool dived() const { return dived_; }
    eng::Vec3 diveTarget() const { return diveTarget_; }
    int resets() const { return resets_; }

    // Ready for a new kick.
    void Reset();
    // Where he would dive for a ball at `ball` moving at `velocity` (world), as far as `reach`
    // from his stance; none when the ball does not come towards his line.
    bool aimFor(eng::Vec3 ball, eng::Vec3 velocity, float reach, eng::Vec3& target) const;

    void onCreate();
    void onStart();
    void onPhysicsTick();
    void onCollisionEnter(const eng::Collision& c);

private:
    bool dived_ = false;
    bool watching_ = false;  // a kick is on its way and he has not reacted yet
    double sinceKick_ = 0;
    eng::Vec3 diveTarget_{};
    int resets_ = 0;
};
