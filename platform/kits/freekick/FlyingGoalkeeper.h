#pragma once
// The free-kick kit's goalkeeper in the air: flies from his stance to the point a dive asks for
// at the dive's speed, then drops back to the ground where he is. His node moves, so a kinematic
// body on him carries his colliders along; the stance is where the scene put him.
//
// Read-only: flying, stance, resets. Operation: Reset().
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class FlyingGoalkeeper : public eng::Component {
    ENG_COMPONENT(FlyingGoalkeeper)

    // The scene's flying goalkeeper: the newest one created that is still there.
    static FlyingGoalkeeper* inScene();

    bool flying() const { return phase_ == Phase::Flying || phase_ == Phase::Falling; }
    eng::Vec3 stance() const { return stance_; }
    int resets() const { return resets_; }

    // Back on his stance, standing, for a new turn.
    void Reset();
    // Flies to `target` (world) at `speed` metres per second.
    void dive(eng::Vec3 target, float speed);

    void onCreate();
    void onStart();
    void onPhysicsTick();

private:
    enum class Phase { Standing, Flying, Falling, Down };
    Phase phase_ = Phase::Standing;
    eng::Vec3 stance_{};
    eng::Quat stanceRotation_{};
    eng::Vec3 target_{};
    float speed_ = 0;
    float fallSpeed_ = 0;
    int resets_ = 0;
};
