#pragma once
// The scene's navigation: a navigation mesh built from its static colliders, and the crowd of
// agents that walk on it.
//
// The mesh is made from the colliders that belong to no body, mover or agent (on the object or
// up its parents), are solid, enabled and on a walkable layer (every layer, unless set), by
// their boxes: a mesh collider by its bounds, a sphere or capsule by the box around it. It is
// sized for the largest agent in the scene at that time: an agent's character mover (radius,
// height), else the box around its solid colliders, else half a unit by two.
//
// Building takes longer than a frame may wait, so it runs on a worker thread (where there are
// no threads, in the browser, a stage of it at the start of each frame): it starts on the
// first frame that has agents, from a copy of that frame's geometry, and the first frame a
// quarter of a second of unscaled time later takes the mesh up. Until then agents stand still.
// Played in real time the build is long done by then and no frame waits for it; a run that
// goes faster than the clock (headless) waits there for the rest. Game time and not the clock
// decides, so runs repeat exactly, and a replay sees agents set off on the frame the recorded
// session did. A scene with nothing to walk on has agents walk in straight lines, with one
// warning in the log.
//
// Agents walk on it in a crowd (recast/NavCrowd.h): Navigation keeps their nodes and the crowd
// in step, and is the only part that knows the engine.
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/recast/NavCrowd.h"
#include "platform/navigation/recast/NavMeshBuild.h"

namespace eng {

class NavAgent;

class Navigation : public EngineSystem {
public:
    enum class State {
        Idle,      // no mesh asked for yet in this scene
        Building,  // the worker builds it
        Ready,     // agents walk on it
        Straight,  // nothing to walk on: agents walk in straight lines
    };

    explicit Navigation(Engine& engine);
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // Layers whose colliders make the mesh, as a mask; taken up by the next scene's build.
    uint32_t walkableLayers() const { return walkableLayers_; }
    void setWalkableLayers(uint32_t mask) { walkableLayers_ = mask; }

    State state() const { return state_; }
    // Waits for a build under way and takes its mesh up now, between frames, for what needs
    // agents to walk from the next frame on.
    void finishBuild();
    // Paths asked of Detour since the engine started, one per change of destination polygon.
    uint64_t pathRequests() const { return pathRequests_ + (crowd_ ? crowd_->pathRequests() : 0); }
    // Agents in the crowd, and the mesh's polygons (0: none built).
    int crowdSize() const { return crowd_ ? crowd_->size() : 0; }
    int polygons() const { return crowd_ ? crowd_->polygons() : 0; }

    // The geometry the mesh would be built from now, and the agents' size; for benchmarks.
    NavGeometry staticGeometry() const;
    NavAgentSize agentSize() const;

    // ---- used by NavAgent
    void agentActivated(NavAgent& a);
    void agentDeactivated(NavAgent& a);
    void tick(NavAgent& a);

    // ---- EngineSystem
    void frameBegin() override;
    void sceneUnloading() override;

private:
    struct Slot {
        NavAgent* agent = nullptr;
        int crowd = -1;  // its number in the crowd, -1 while not in it
        Vec3 placed{};   // where it last put its node: moved elsewhere, it goes on from there
        float lift = 0;  // the node's height over the mesh
    };

    void startBuild();
    void takeUpMesh();
    void release();
    void addToCrowd(Slot& s);
    void steerAll(float dt);
    void walkStraight(NavAgent& a, float dt);

    Engine& engine_;
    uint32_t walkableLayers_ = ~0u;
    State state_ = State::Idle;
    double buildStart_ = 0;  // unscaled time
#ifdef PUPPY_NO_THREADS
    std::unique_ptr<NavMeshBuilder> build_;
#else
    std::future<NavMeshData> build_;
#endif
    NavAgentSize size_;
    std::unique_ptr<NavCrowd> crowd_;
    uint64_t pathRequests_ = 0;  // of crowds gone
    uint64_t steeredFrame_ = 0;  // the frame whose crowd update ran
    std::vector<Slot> slots_;
    std::vector<int> freeSlots_;
};

}  // namespace eng
