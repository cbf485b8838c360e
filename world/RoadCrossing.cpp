/*
 * Keeps track of a player on the road and of the knocks they take. Stepping on stores the walker
 * and a kerb point; a knock then moves the walker to that point, freezes the body and starts the
 * safe time. The tick lets the body go once that time is over, and so does switching the road off.
 * Either event list fires last, when the count, the position and the label are already up to date.
 */
#include "world/RoadCrossing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Fault.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/ValueChecks.h"
#include "platform/physics/BoxCollider.h"

ENG_DESCRIBE(RoadCrossing, t) {
    using R = RoadCrossing;
    t.field("knocks", &R::knocks);
    t.field("safeSeconds", &R::safeSeconds).check(eng::notNegative, "0 seconds or more");
    t.field("kerbMargin", &R::kerbMargin).check(eng::notNegative, "0 or more");
    t.field("knocksLeftText", &R::knocksLeftText);
    t.field("OnKnocked", &R::OnKnocked);
    t.field("OnOut", &R::OnOut);
    t.property<int>("knocksLeft", &R::knocksLeft);
    t.property<bool>("safe", &R::safe);
    t.field("kerb", &R::kerb_).readOnly();
    t.op("Knock", &R::Knock);
}

// The end is exclusive: a knock at 10 s with safeSeconds 2 protects up to, but not at, 12 s. The
// initial 0 means no protection at the start.
bool RoadCrossing::safe() const { return engine().time().time < safeUntil_; }

void RoadCrossing::onStart() { showKnocksLeft(); }

void RoadCrossing::onTick() {
    if (!safe()) release();
}

// A road switched off lets go of whoever it holds.
void RoadCrossing::onDeactivate() { release(); }

void RoadCrossing::release() {
    // Does nothing when no body is held, so it can run on every tick outside safe time.
    if (eng::PhysicsBody* body = held_.get()) body->isKinematic = false;
    held_ = nullptr;
}

void RoadCrossing::onTriggerEnter(eng::Collider& other) {
    eng::GameObject& o = other.gameObject();
    if (!o.compareTag("Player")) return;
    walker_ = &o;
    kerb_ = kerbOf(o.node().position());
}

void RoadCrossing::Knock() {
    // Two cars hitting in the same moment cost one knock, and the count never drops below zero
    // through here.
    if (knocksLeft() <= 0 || safe()) return;
    ++knocked_;
    safeUntil_ = engine().time().time + safeSeconds;
    if (eng::GameObject* w = walker_.get()) {
        w->node().setPosition(kerb_);
        // A body that is already kinematic is not taken hold of, so release() will not switch off
        // a state that was set elsewhere.
        if (auto* body = w->getComponent<eng::PhysicsBody>(); body && !body->isKinematic) {
            body->velocity = eng::Vec3::zero();
            body->isKinematic = true;
            held_ = body;
        }
    }
    showKnocksLeft();
    (knocksLeft() > 0 ? OnKnocked : OnOut).fire();
}

void RoadCrossing::showKnocksLeft() {
    if (eng::RichText* text = knocksLeftText.get()) text->text = std::to_string(knocksLeft());
}

eng::Vec3 RoadCrossing::kerbOf(eng::Vec3 where) const {
    const auto* box = gameObject().getComponent<eng::BoxCollider>();
    if (!box) eng::throwMissing("BoxCollider of the road");
    const eng::Node& n = node();
    const eng::Vec3 half = box->size * 0.5f, scale = n.lossyScale();
    // Worked out in the road's own space, relative to the box centre, so a turned or scaled road
    // needs no special case.
    eng::Vec3 p = n.inverseTransformPoint(where) - box->center;
    // The road's four sides; the player is put back past the nearest, the height kept.
    struct Side {
        float gap;
        float* coordinate;
        float to;
    };
    // The margin is in world units: on a road scaled by 10, 0.5 becomes 0.05 here and 0.5 again
    // after the transform back. The floor avoids dividing by a zero scale.
    const float mx = kerbMargin / std::max(1e-6f, std::fabs(scale.x)),
                mz = kerbMargin / std::max(1e-6f, std::fabs(scale.z));
    // With half.x 5 and p.x 4, the gaps are 1 and 9, so the positive x side is the nearer of the
    // two. Each side points into p, so writing through it moves p itself.
    std::array<Side, 4> sides = {{{half.x - p.x, &p.x, half.x + mx},
                                  {p.x + half.x, &p.x, -half.x - mx},
                                  {half.z - p.z, &p.z, half.z + mz},
                                  {p.z + half.z, &p.z, -half.z - mz}}};
    // On equal gaps the first side listed wins.
    const Side& nearest = *std::min_element(sides.begin(), sides.end(),
                                            [](const Side& a, const Side& b) { return a.gap < b.gap; });
    *nearest.coordinate = nearest.to;
    return n.transformPoint(p + box->center);
}
