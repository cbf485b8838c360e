#pragma once
// The free-kick kit's shooter: places the ball on its spot for each turn and kicks it towards
// the goal (the scene's goal detector) with physics. Aim, lift and power come from the move axes
// (the virtual stick, else the keyboard) and the kick key held to charge and let go to kick, or
// from a swipe on the shooter's object: sideways aims, upwards lifts, its length is the power.
// One kick a turn; the ball rests kinematic on its spot until it is kicked.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace eng {
struct PointerEvent;
}

class KickShooter : public eng::Component {
    ENG_COMPONENT(KickShooter)

    eng::Ref<eng::GameObject> ball;
    // Corners (x, z) of the area a random spot is drawn from.
    eng::Vec2 spotMin{-10, 18};
    eng::Vec2 spotMax{10, 30};
    float groundHeight = 0;  // world y of the pitch: the ball rests on it
    float minSpeed = 12;     // ball speed at no power and at full power, metres per second
    float maxSpeed = 30;
    float maxAim = 20;    // degrees either side of the line to the goal
    float maxLift = 35;   // degrees above the ground
    float aimSpeed = 30;  // degrees per second at full axis input
    float chargeSeconds = 1;
    std::string kickKey = "Space";
    float dragDegreesPerPixel = 0.1f;
    float fullPowerPixels = 400;
    // The kick being lined up: degrees right of the goal line, degrees up, 0..1.
    float aim = 0;
    float lift = 10;
    float power = 0;

    // The scene's shooter: the newest one created that is still there; nullptr when there is none.
    static KickShooter* inScene();

    eng::Vec2 spot() const { return spot_; }
    bool kicked() const { return kicked_; }
    int resets() const { return resets_; }
    // Counts turns, so that the other parts can tell one kick from the next.
    int turn() const { return resets_; }
    eng::GameObject& requireBall() const { return ball.require(); }
    // The ball's radius in the world: from its sphere collider, else a regulation ball's.
    float ballRadius() const;

    // A new turn with the ball at a random spot of the area, or at `spot` (x, z).
    void resetRandom();
    void resetAt(eng::Vec2 spot);
    void NewTurn() { resetRandom(); }
    // Kicks with the aim, lift and power now lined up; a second kick in one turn does nothing.
    void Kick();
    // The direction a kick would take now, unit length.
    eng::Vec3 kickDirection() const;

    void onCreate();
    void onStart();
    void onTick();
    void onBeginDrag(const eng::PointerEvent& e);
    void onDrag(const eng::PointerEvent& e);
    void onEndDrag(const eng::PointerEvent& e);

private:
    float axis(const std::string& name) const;
    void clampAim();

    eng::Vec2 spot_{};
    bool kicked_ = false;
    bool charging_ = false;
    eng::Vec2 swipe_{};
    int resets_ = 0;
};
