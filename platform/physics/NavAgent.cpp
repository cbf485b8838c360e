/*
 * Walks an agent straight to its destination at its speed, without looking for a path or testing
 * for obstacles. Nothing moves until a destination has been set through the field or copied from
 * another agent.
 */
#include "platform/physics/NavAgent.h"

#include "platform/core/Engine.h"
#include "platform/physics/CheckedField.h"

namespace eng {

struct NavAgentTable {
    // Setting the destination from a scene or a scenario sends the agent there, and copies go too.
    static void describe(TypeBuilder<NavAgent>& t) {
        checkedField(
            t, "speed", &NavAgent::speed, [](float v) { return notNegative(v); }, "a speed of 0 or more");
        checkedField(
            t, "destination", &NavAgent::destination, [](Vec3 v) { return finite(v); }, "a finite [x, y, z]");
        // Wraps the field published last, so destination must stay the latest one here.
        FieldInfo& f = t.info().fields.back();
        f.set = [inner = f.set](Component& c, const json& j, const Resolver& r) {
            // Runs first: a refused value throws before the flag is set.
            inner(c, j, r);
            static_cast<NavAgent&>(c).hasDestination_ = true;
        };
        f.copy = [inner = f.copy](const Component& src, Component& dst, const RefMap& m) {
            inner(src, dst, m);
            static_cast<NavAgent&>(dst).hasDestination_ = static_cast<const NavAgent&>(src).hasDestination_;
        };
    }
};

ENG_DESCRIBE(NavAgent, t) { NavAgentTable::describe(t); }

void NavAgent::onTick() {
    if (!hasDestination_) return;
    Node& n = node();
    Vec3 to = destination - n.position();
    float distance = to.length();
    float step = speed * engine().time().deltaTime;
    if (distance <= 1e-5f || step <= 0) return;
    Vec3 flat{to.x, 0, to.z};
    // A purely vertical way has no heading, so the rotation is kept.
    if (flat.lengthSquared() > 1e-10f) n.setRotation(Quat::lookRotation(flat));
    // The last step lands exactly instead of overshooting. A step of 1.5 over a distance of 6
    // covers a quarter.
    n.setPosition(step >= distance ? destination : n.position() + to * (step / distance));
}

}  // namespace eng
