#include "platform/physics/NavAgent.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

// Setting the destination from a scene or a scenario sends the agent there, and copies go too.
ENG_DESCRIBE(NavAgent, t) {
    t.field("speed", &NavAgent::speed).check(notNegative, "a speed of 0 or more");
    t.field("destination", &NavAgent::destination)
        .check(finite, "a finite [x, y, z]")
        .onSet([](NavAgent& a) { a.hasDestination_ = true; })
        .copied([](const NavAgent& from, NavAgent& to) {
            to.destination = from.destination;
            to.hasDestination_ = from.hasDestination_;
        });
}

void NavAgent::onTick() {
    if (!hasDestination_) return;
    Node& n = node();
    Vec3 to = destination - n.position();
    float distance = to.length();
    float step = speed * engine().time().deltaTime;
    if (distance <= 1e-5f || step <= 0) return;
    Vec3 flat{to.x, 0, to.z};
    if (flat.lengthSquared() > 1e-10f) n.setRotation(Quat::lookRotation(flat));
    n.setPosition(step >= distance ? destination : n.position() + to * (step / distance));
}

}  // namespace eng
