#pragma once
// A road the player crosses among cars, on the road's trigger volume (a box). It notes the kerb
// where the player stepped onto the road; a car's knock (`Knock()`, from the car's event list)
// takes one of the knocks the player may take, shows how many are left, puts the player back
// on that kerb and keeps them safe from the next knock for a while, held there meanwhile (their
// body kinematic) so that a stick still pushed does not walk them straight back among the cars.
// The knock that leaves none fires `OnOut` instead of `OnKnocked`.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/ui/RichText.h"

class RoadCrossing : public eng::Component {
    ENG_COMPONENT(RoadCrossing)

    int knocks = 3;                     // the knocks a player can take; the last one is the end
    float safeSeconds = 2;              // scaled seconds after a knock in which cars do not knock
    float kerbMargin = 0.5f;            // how far off the road the player is put back
    eng::Ref<eng::RichText> knocksLeftText;  // shows the knocks left, as a bare number
    eng::EventList OnKnocked;
    eng::EventList OnOut;

    int knocksLeft() const { return knocks - knocked_; }
    bool safe() const;

    void Knock();

    void onStart();
    void onTick();
    void onDeactivate();
    void onTriggerEnter(eng::Collider& other);

private:
    void release();
    void showKnocksLeft();
    // The point just off the road's box nearest to `where`, on the side it is nearest to.
    eng::Vec3 kerbOf(eng::Vec3 where) const;

    int knocked_ = 0;
    double safeUntil_ = 0;
    eng::Ref<eng::GameObject> walker_;  // the player who last stepped onto the road
    eng::Vec3 kerb_{};
    eng::Ref<eng::PhysicsBody> held_;  // the knocked player's body, kinematic until safe time ends
};
