#pragma once
// What every engine test stands on: an engine with a quiet log, frames, objects and their
// components, members read and written through the type tables the way scenarios reach them,
// a trace that test components write their steps into, and a throwaway folder. Module fixtures
// derive from EngineTest and add only what is theirs.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace puppy_test {

using eng::json;

// What the test components did, in order ("A.create", "Dog enter Zone/SphereCollider", ...).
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

// A fresh folder under $TMPDIR, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "puppy-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    EngineTest() {
        trace().clear();
        engine.log().setEcho(false);
    }
    ~EngineTest() override { trace().clear(); }

    // A detached object for building a scene, optionally under `parent`.
    eng::GameObject* make(const std::string& name, eng::GameObject* parent = nullptr, bool active = true) {
        eng::GameObject* o = engine.createDetached(name, parent);
        o->setActive(active);
        return o;
    }
    // An object in the running scene.
    eng::GameObject* object(const std::string& name, eng::GameObject* parent = nullptr) {
        return engine.createObject(name, parent);
    }
    template <class T>
    T* add(eng::GameObject* o) {
        return o->addComponent<T>();
    }
    void load(std::vector<eng::GameObject*> roots) { engine.replaceScene(std::move(roots), {}); }

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }

    // As a scenario query reads `path:Type.member`.
    static json read(const eng::Component& c, std::string_view member) {
        std::optional<json> v = c.type().read(c, member);
        if (!v) ADD_FAILURE() << c.type().name << " has no member " << member;
        return v.value_or(json());
    }

    // As a scenario's "set" step writes a member: the field table first, then the type's own members.
    static void write(eng::Component& c, std::string_view member, const json& value) {
        if (const eng::FieldInfo* f = c.type().field(member); f && f->set) {
            f->set(c, value, eng::sceneResolver());
            return;
        }
        ASSERT_TRUE(c.type().writeMember && c.type().writeMember(c, member, value, eng::sceneResolver()))
            << c.type().name << " cannot set " << member;
    }

    bool logHas(std::string_view fragment) { return puppy_test::logHas(engine, fragment); }
    std::string logText() { return puppy_test::logText(engine); }

    // Made on first use, so tests that never touch files make no folder.
    const TempDir& tempDir() {
        if (!tempDir_) tempDir_.emplace();
        return *tempDir_;
    }

private:
    // Declared before the engine so a store opened in it closes before the folder goes.
    std::optional<TempDir> tempDir_;

protected:
    eng::Engine engine;
};

}  // namespace puppy_test
