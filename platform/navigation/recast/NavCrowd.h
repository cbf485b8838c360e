#pragma once
// A navigation mesh and the crowd of agents on it, on Detour and DetourCrowd. Agents follow the
// shortest path at their speed and steer round each other. A path is asked for only when an
// agent's destination moves to another polygon; within one, the path's end moves along. A full
// crowd is made again, larger, with every agent in it: agents keep their numbers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/navigation/recast/NavMeshBuild.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
struct dtCrowdAgentParams;
struct dtObstacleAvoidanceParams;

namespace eng {

class NavCrowd {
public:
    // Takes the mesh data; nullptr, with `error` set, when Detour refuses it. `maxAgentRadius`
    // bounds how far around an agent the crowd looks.
    static std::unique_ptr<NavCrowd> make(NavMeshData data, float maxAgentRadius, std::string& error);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    int polygons() const { return polygons_; }
    int size() const { return count_; }
    // Paths asked of Detour since the crowd was made.
    uint64_t pathRequests() const { return pathRequests_; }

    // The agent's number, or -1 when Detour refuses it.
    int add(Vec3 at, float radius, float height, float speed);
    void remove(int agent);
    // False for an agent too far from the mesh to stand on it.
    bool onMesh(int agent) const;
    Vec3 position(int agent) const;
    void setSpeed(int agent, float speed);
    void setDestination(int agent, Vec3 destination);

    // Moves every agent over `dt`; one never sent anywhere stands still.
    void update(float dt);

    // How the crowd steers its agents, for whatever else drives DetourCrowd the same way.
    static void avoidanceParams(dtObstacleAvoidanceParams& p);
    static void agentParams(dtCrowdAgentParams& p, float radius, float height, float speed);

private:
    struct Agent {
        bool used = false;
        int index = -1;  // in the Detour crowd
        float radius = 0, height = 0, speed = 0;
        bool requested = false;  // sent somewhere
        uint64_t poly = 0;       // the polygon its path ends on
        Vec3 target{};           // the destination as last given
        Vec3 before{};           // where it stood before this update
    };

    NavCrowd() = default;
    bool makeCrowd(int capacity);
    void place(Agent& a, Vec3 at);
    void send(Agent& a, Vec3 destination);
    void finishApproach(Agent& a, float dt);

    std::unique_ptr<dtNavMesh> mesh_;
    std::unique_ptr<dtNavMeshQuery> query_;
    std::unique_ptr<dtCrowd> crowd_;
    float maxRadius_ = 0.5f;
    int capacity_ = 0;
    int polygons_ = 0;
    int count_ = 0;
    std::vector<Agent> agents_;
    std::vector<int> free_;
    uint64_t pathRequests_ = 0;
};

}  // namespace eng
