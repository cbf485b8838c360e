#pragma once
// A small level for navigation tests: static boxes to walk on and around, and agents.
#include <string>

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "tests/unit/support/Fixture.h"

namespace puppy_test {

class NavWorld : public EngineTest {
protected:
    eng::Navigation& nav() { return engine.service<eng::Navigation>(); }

    // Frames as the game runs them, except that a mesh whose build started is waited for
    // before the next frame, so that agents set off on the same frame on any machine.
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            EngineTest::frames(1, dt);
            nav().finishBuild();
        }
    }

    eng::GameObject* box(const std::string& name, eng::Vec3 at, eng::Vec3 size) {
        eng::GameObject* o = object(name);
        o->node().setPosition(at);
        add<eng::BoxCollider>(o)->size = size;
        return o;
    }
    // A floor of `width` by `depth` whose top is at y = 0.
    eng::GameObject* floor(float width = 20, float depth = 20) {
        return box("Floor", {0, -0.5f, 0}, {width, 1, depth});
    }

    eng::NavAgent* agent(const std::string& name, eng::Vec3 at, float speed = 2) {
        eng::GameObject* o = object(name);
        o->node().setPosition(at);
        auto* a = add<eng::NavAgent>(o);
        a->speed = speed;
        return a;
    }

    // Runs frames until the agent stands within `near` of `to` (flat), at most `seconds` long;
    // `each` sees every position on the way.
    template <class Each>
    bool walk(eng::NavAgent& a, eng::Vec3 to, float seconds, Each each, float near = 0.05f) {
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            frames(1);
            eng::Vec3 p = a.node().position();
            each(p);
            if (eng::Vec3{p.x - to.x, 0, p.z - to.z}.length() <= near) return true;
        }
        return false;
    }
    bool walk(eng::NavAgent& a, eng::Vec3 to, float seconds) {
        return walk(a, to, seconds, [](eng::Vec3) {});
    }

    int warningsWith(std::string_view fragment) {
        int n = 0;
        for (const auto& l : engine.log().lines())
            if (l.level == eng::LogLevel::Warning && l.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace puppy_test
