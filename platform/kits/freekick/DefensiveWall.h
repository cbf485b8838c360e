#pragma once
// The free-kick kit's defensive wall: its players stand the regulation distance from the ball,
// on the line from the ball to the goal (the scene's goal detector), facing the ball. A ball
// nearer the goal than that puts them on the goal line. Switched off, the players are hidden;
// the wall itself stays in the scene so that it can be switched on again.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class DefensiveWall : public eng::Component {
    ENG_COMPONENT(DefensiveWall)

    static constexpr float kRegulationDistance = 9.15f;

    // Shown while the wall is on: the players, with their colliders.
    eng::Ref<eng::GameObject> players;
    float distance = kRegulationDistance;

    // The scene's wall: the newest one created that is still there; nullptr when there is none.
    static DefensiveWall* inScene();

    bool on() const { return on_; }
    eng::Vec3 placedFor() const { return placedFor_; }
    int placements() const { return placements_; }

    void SetOn(bool on);
    // Stands the wall for a ball at `ball` (world).
    void placeFor(eng::Vec3 ball);
    void PlaceFor(eng::GameObject* ball);

    void onCreate();

private:
    bool on_ = false;
    eng::Vec3 placedFor_{};
    int placements_ = 0;
};
