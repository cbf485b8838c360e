#include "platform/navigation/recast/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr int kFirstCapacity = 64;
constexpr int kMaxQueryNodes = 2048;
// How far from the mesh a destination may be and still find its polygon.
constexpr float kReach[3] = {2, 4, 2};
// High enough that an agent is at its speed from its first step, as a straight walker is.
constexpr float kAcceleration = 1000;

float flatDistance(Vec3 a, Vec3 b) { return Vec3{a.x - b.x, 0, a.z - b.z}.length(); }

}  // namespace

std::unique_ptr<NavCrowd> NavCrowd::make(NavMeshData data, float maxAgentRadius, std::string& error) {
    std::unique_ptr<NavCrowd> c(new NavCrowd());
    c->mesh_ = std::make_unique<dtNavMesh>();
    if (dtStatusFailed(c->mesh_->init(data.bytes.get(), data.size, DT_TILE_FREE_DATA))) {
        error = "Detour refused the mesh";
        return nullptr;
    }
    (void)data.bytes.release();  // the mesh frees it now
    c->polygons_ = data.polygons;
    c->query_ = std::make_unique<dtNavMeshQuery>();
    c->maxRadius_ = std::max(maxAgentRadius, 0.1f);
    if (dtStatusFailed(c->query_->init(c->mesh_.get(), kMaxQueryNodes)) || !c->makeCrowd(kFirstCapacity)) {
        error = "Detour could not make the crowd";
        return nullptr;
    }
    return c;
}

NavCrowd::~NavCrowd() = default;

// Makes the Detour crowd, and puts every agent in it (a path asked again where one was sent).
bool NavCrowd::makeCrowd(int capacity) {
    auto crowd = std::make_unique<dtCrowd>();
    if (!crowd->init(capacity, maxRadius_, mesh_.get())) return false;
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    avoidanceParams(avoid);
    crowd->setObstacleAvoidanceParams(0, &avoid);
    crowd_ = std::move(crowd);
    capacity_ = capacity;
    for (Agent& a : agents_) {
        if (!a.used) continue;
        const bool sent = a.requested;
        place(a, a.before);
        if (sent) send(a, a.target);
    }
    return true;
}

void NavCrowd::avoidanceParams(dtObstacleAvoidanceParams& p) {
    p.velBias = 0.5f;  // a coarse sampling: cheap enough for a thousand agents
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 1;
}

void NavCrowd::agentParams(dtCrowdAgentParams& p, float radius, float height, float speed) {
    p = dtCrowdAgentParams{};
    p.radius = radius;
    p.height = height;
    p.maxAcceleration = kAcceleration;
    p.maxSpeed = speed;
    // What it steers round: neighbours about to touch it. The game's animals patrol and chase
    // apart and rarely meet, so a look this short costs a third less than the usual 4 radii
    // and still lets two that do meet pass each other.
    p.collisionQueryRange = p.radius * 2;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
}

void NavCrowd::place(Agent& a, Vec3 at) {
    dtCrowdAgentParams p;
    agentParams(p, std::min(a.radius, maxRadius_), a.height, a.speed);
    a.index = crowd_->addAgent(&at.x, &p);
    a.requested = false;
    a.poly = 0;
    const dtCrowdAgent* ag = a.index >= 0 ? crowd_->getAgent(a.index) : nullptr;
    a.before = ag ? Vec3{ag->npos[0], ag->npos[1], ag->npos[2]} : at;
}

int NavCrowd::add(Vec3 at, float radius, float height, float speed) {
    if (count_ + 1 > capacity_) {
        int capacity = capacity_;
        while (capacity < count_ + 1) capacity *= 2;
        for (Agent& a : agents_)  // where they stand now, for the new crowd
            if (a.used && a.index >= 0) {
                const float* p = crowd_->getAgent(a.index)->npos;
                a.before = {p[0], p[1], p[2]};
            }
        if (!makeCrowd(capacity)) return -1;
    }
    int id;
    if (free_.empty()) {
        id = int(agents_.size());
        agents_.emplace_back();
    } else {
        id = free_.back();
        free_.pop_back();
    }
    Agent& a = agents_[size_t(id)];
    a = Agent{};
    a.used = true;
    a.radius = radius;
    a.height = height;
    a.speed = speed;
    place(a, at);
    if (a.index < 0) {
        a = Agent{};
        free_.push_back(id);
        return -1;
    }
    ++count_;
    return id;
}

void NavCrowd::remove(int agent) {
    Agent& a = agents_[size_t(agent)];
    if (!a.used) return;
    if (a.index >= 0) crowd_->removeAgent(a.index);
    a = Agent{};
    free_.push_back(agent);
    --count_;
}

bool NavCrowd::onMesh(int agent) const {
    return crowd_->getAgent(agents_[size_t(agent)].index)->state != DT_CROWDAGENT_STATE_INVALID;
}

Vec3 NavCrowd::position(int agent) const {
    const float* p = crowd_->getAgent(agents_[size_t(agent)].index)->npos;
    return {p[0], p[1], p[2]};
}

void NavCrowd::setSpeed(int agent, float speed) {
    Agent& a = agents_[size_t(agent)];
    if (a.speed == speed) return;
    a.speed = speed;
    dtCrowdAgentParams p = crowd_->getAgent(a.index)->params;
    p.maxSpeed = speed;
    crowd_->updateAgentParameters(a.index, &p);
}

void NavCrowd::setDestination(int agent, Vec3 destination) {
    Agent& a = agents_[size_t(agent)];
    if (a.requested && a.target == destination) return;
    send(a, destination);
}

void NavCrowd::send(Agent& a, Vec3 destination) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.index);
    const dtQueryFilter* filter = crowd_->getFilter(ag->params.queryFilterType);
    a.target = destination;
    // The polygon under the destination, or the nearest one when it lies off the mesh (in a
    // wall, or closer to one than an agent may come).
    dtPolyRef ref = 0;
    Vec3 on = destination;
    float height = 0;
    if (a.poly && dtStatusSucceed(query_->getPolyHeight(dtPolyRef(a.poly), &destination.x, &height)) &&
        std::fabs(height - destination.y) <= kReach[1]) {
        ref = dtPolyRef(a.poly);
        on.y = height;
    } else {
        query_->findNearestPoly(&destination.x, kReach, filter, &ref, &on.x);
    }
    if (!ref) {  // nowhere near the mesh: it stops
        crowd_->resetMoveTarget(a.index);
        a.poly = 0;
        a.requested = true;
        return;
    }
    // Still on the same polygon: the path's end moves along, and no new path is needed.
    if (a.requested && ref == a.poly) {
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            ag->corridor.moveTargetPosition(&on.x, query_.get(), filter);
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
        } else {
            dtVcopy(ag->targetPos, &on.x);
        }
        return;
    }
    crowd_->requestMoveTarget(a.index, ref, &on.x);
    a.poly = ref;
    a.requested = true;
    ++pathRequests_;
}

void NavCrowd::update(float dt) {
    if (dt <= 0) return;
    for (Agent& a : agents_)
        if (a.used) {
            const float* p = crowd_->getAgent(a.index)->npos;
            a.before = {p[0], p[1], p[2]};
        }
    crowd_->update(dt, nullptr);
    for (Agent& a : agents_) {
        if (!a.used) continue;
        if (a.requested) {
            finishApproach(a, dt);
        } else {  // never sent anywhere: others steer round it, and it stands still
            dtCrowdAgent* ag = crowd_->getEditableAgent(a.index);
            dtVcopy(ag->npos, &a.before.x);
            dtVset(ag->vel, 0, 0, 0);
        }
    }
}

// The crowd slows an agent down near the end of its path; it walks its last straight stretch
// at its speed instead, and stops on the point.
void NavCrowd::finishApproach(Agent& a, float dt) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.index);
    // No corner left is also the end: the crowd drops one that lies within a centimetre.
    const bool last = ag->ncorners == 0 || (ag->ncorners == 1 && (ag->cornerFlags[0] & DT_STRAIGHTPATH_END));
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || !last) return;
    const Vec3 end{ag->targetPos[0], ag->targetPos[1], ag->targetPos[2]};
    const float left = flatDistance(a.before, end);
    if (left > 2 * ag->params.radius + 1e-4f) return;  // beyond where the crowd slows down
    const float step = ag->params.maxSpeed * dt;
    Vec3 to = left <= step ? end : a.before + (end - a.before) * (step / left);
    ag->corridor.movePosition(&to.x, query_.get(), crowd_->getFilter(ag->params.queryFilterType));
    dtVcopy(ag->npos, ag->corridor.getPos());
    if (left <= step) dtVset(ag->vel, 0, 0, 0);
}

}  // namespace eng
