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
// Building takes longer than a frame may wait, so it runs on a worker thread: it starts on the
// first frame that has agents, from a copy of that frame's geometry, and the next frame takes
// the mesh up, waiting for the rest of the build if any. Until then agents stand still: a
// fixed frame and not the clock decides, so runs repeat exactly. A scene with nothing to walk
// on has agents walk in straight lines, with one warning in the log.
//
// Agents follow the shortest path at their speed and steer around each other (DetourCrowd).
// Setting the destination every frame is cheap: a path is asked for only when the destination
// moves to another polygon; within one, the path's end just moves along.
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshBuild.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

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
    // Paths asked of Detour since the engine started, one per change of destination polygon.
    uint64_t pathRequests() const { return pathRequests_; }
    // Agents in the crowd, and the mesh's polygons (0: none built).
    int crowdSize() const;
    int polygons() const { return polygons_; }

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
        int crowd = -1;     // its index in the crowd, -1 while not in it
        uint64_t poly = 0;  // the polygon its path ends on
        Vec3 target{};      // the destination as last handed to the crowd
        bool requested = false;
        float speed = -1;  // as last handed to the crowd
        Vec3 placed{};     // where it last put its node: moved elsewhere, it is put there
        float radius = 0.5f;
        float lift = 0;  // the node's height over the mesh
    };

    void startBuild();
    void takeUpMesh();
    void release();
    void addToCrowd(Slot& s);
    void place(Slot& s);
    bool growCrowd();
    void steerAll(float dt);
    void sendTo(Slot& s, Vec3 destination);
    void finishApproach(Slot& s, Vec3 before, float dt);
    void walkStraight(NavAgent& a, float dt);

    Engine& engine_;
    uint32_t walkableLayers_ = ~0u;
    State state_ = State::Idle;
    uint64_t buildFrame_ = 0;
    std::future<NavMeshData> build_;
    NavAgentSize size_;
    int polygons_ = 0;
    std::unique_ptr<dtNavMesh> mesh_;
    std::unique_ptr<dtNavMeshQuery> query_;
    std::unique_ptr<dtCrowd> crowd_;
    int capacity_ = 0;
    float crowdRadius_ = 0.5f;   // the largest radius the crowd was made for
    uint64_t steeredFrame_ = 0;  // the frame whose crowd update ran
    std::vector<Slot> slots_;
    std::vector<int> freeSlots_;
    std::vector<Vec3> before_;  // each crowd agent's position before this frame's update
    uint64_t pathRequests_ = 0;
};

}  // namespace eng
