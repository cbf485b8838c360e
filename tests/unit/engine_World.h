#pragma once
// A small world for engine tests: an engine with a quiet log, a trace that test components
// write their steps into, and helpers to build scenes and run frames.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace engine_test {

// What the test components did, in order ("A.create", "B.tick", ...).
inline std::vector<std::string>& trace() {
    static std::vector<std::string> lines;
    return lines;
}

inline void note(const eng::Component& c, const std::string& what) {
    trace().push_back(c.gameObject().name() + "." + what);
}

// The trace lines that start with `prefix` (one object's steps, or one frame's).
inline std::vector<std::string> traceOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : trace())
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

inline bool logHas(eng::Engine& e, std::string_view fragment) { return e.log().contains(fragment); }

// The engine's log as one string, for failure messages.
inline std::string logText(eng::Engine& e) {
    std::string out;
    for (const auto& l : e.log().lines()) out += l.text + "\n";
    return out;
}

class World : public ::testing::Test {
protected:
    World() {
        trace().clear();
        engine.log().setEcho(false);
    }
    ~World() override { trace().clear(); }

    // A detached object for building a scene, optionally under `parent`.
    eng::GameObject* make(const std::string& name, eng::GameObject* parent = nullptr, bool active = true) {
        eng::GameObject* o = engine.createDetached(name, parent);
        o->setActive(active);
        return o;
    }
    template <class T>
    T* add(eng::GameObject* o) {
        return o->addComponent<T>();
    }
    void load(std::vector<eng::GameObject*> roots) { engine.replaceScene(std::move(roots), {}); }

    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }

    eng::Engine engine;
};

}  // namespace engine_test
