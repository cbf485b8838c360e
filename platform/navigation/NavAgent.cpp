#include "platform/navigation/NavAgent.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/navigation/Navigation.h"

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

void NavAgent::onActivate() { engine().service<Navigation>().agentActivated(*this); }
void NavAgent::onDeactivate() { engine().service<Navigation>().agentDeactivated(*this); }
void NavAgent::onTick() { engine().service<Navigation>().tick(*this); }

}  // namespace eng
