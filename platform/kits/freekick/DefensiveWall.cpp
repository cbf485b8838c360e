/*
 * Stands a wall between the ball and the goal and shows or hides its players. Both placing
 * operations end in placeFor(), which takes the goal from the scene's GoalDetector and so throws a
 * Fault when there is none. Placing and switching are independent: a wall that is off can still be
 * moved.
 */
#include "platform/kits/freekick/DefensiveWall.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/TypeBuilder.h"
#include "platform/kits/freekick/GoalDetector.h"

ENG_DESCRIBE(DefensiveWall, t) {
    using W = DefensiveWall;
    t.field("players", &W::players);
    t.field("distance", &W::distance).check(eng::notNegative, "a distance of 0 or more");
    t.property<bool>("on", &W::on, &W::SetOn);
    t.property<eng::Vec3>("placedFor", &W::placedFor);
    t.property<int>("placements", &W::placements);
    t.op("SetOn", &W::SetOn);
    t.op("PlaceFor", &W::PlaceFor);
}

DefensiveWall* DefensiveWall::inScene() { return eng::SceneSingleton<DefensiveWall>::get(); }

void DefensiveWall::onCreate() {
    eng::SceneSingleton<DefensiveWall>::registerNewest(*this);
    // The players show only once the wall is switched on.
    if (players) players->setActive(on_);
}

void DefensiveWall::SetOn(bool on) {
    on_ = on;
    players.require().setActive(on);
}

void DefensiveWall::placeFor(eng::Vec3 ball) {
    eng::Vec3 goal = GoalDetector::require().node().position();
    eng::Vec3 toGoal = goal - ball;
    // Height is left out, so a raised ball does not shorten the distance along the ground.
    toGoal.y = 0;
    const float toGoalLine = toGoal.length();
    eng::Vec3 along = toGoal.normalized();
    // On the goal's spot itself there is no line to stand on: face out of the goal.
    if (along.lengthSquared() == 0) along = -GoalDetector::require().node().forward();
    // With distance 9.15, a ball 20 from the goal puts the wall 9.15 along the line; a ball 6 away
    // puts it 6 along, at the goal.
    eng::Vec3 at = ball + along * std::min(distance, toGoalLine);
    at.y = node().position().y;
    node().setPosition(at);
    node().setRotation(eng::Quat::lookRotation(-along));
    placedFor_ = ball;
    ++placements_;
}

void DefensiveWall::PlaceFor(eng::GameObject* ball) {
    if (!ball) eng::throwMissing("ball");
    placeFor(ball->node().position());
}
