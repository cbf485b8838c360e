#include "platform/navigation/Navigation.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace eng {

namespace {

constexpr int kFirstCapacity = 64;
constexpr int kMaxQueryNodes = 2048;
// How far from the mesh a destination or an agent may be and still find its polygon.
constexpr float kReach[3] = {2, 4, 2};
// High enough that an agent is at its speed from its first step, as a straight walker is.
constexpr float kAcceleration = 1000;

bool walksOrCarries(const GameObject& o) {
    for (const auto& p : o.components()) {
        const Component* c = p.get();
        if (c->destroyed() || !c->isActiveAndEnabled()) continue;
        if (dynamic_cast<const PhysicsBody*>(c) || dynamic_cast<const CharacterMover*>(c) ||
            dynamic_cast<const NavAgent*>(c))
            return true;
    }
    return false;
}

void collect(const GameObject& o, uint32_t layers, NavGeometry& out) {
    if (o.destroyed() || !o.activeInHierarchy() || walksOrCarries(o)) return;  // what moves is no ground
    if (o.layer() >= 0 && o.layer() < 32 && (layers >> o.layer() & 1u)) {
        for (const auto& p : o.components()) {
            const auto* c = dynamic_cast<const Collider*>(p.get());
            if (!c || c->destroyed() || !c->isActiveAndEnabled() || c->isTrigger) continue;
            const Vec3 half = c->localSize() / 2.0f;
            std::array<Vec3, 8> corners;
            for (size_t i = 0; i < 8; ++i) {
                Vec3 local{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
                corners[i] = o.node().transformPoint(c->center + local);
            }
            out.addBox(corners);
        }
    }
    for (const GameObject* child : o.children()) collect(*child, layers, out);
}

// An agent's size: its mover's, else the box around its solid colliders, else the default.
NavAgentSize sizeOf(const NavAgent& a) {
    NavAgentSize s;
    const GameObject& o = a.gameObject();
    if (const auto* m = o.getComponent<CharacterMover>()) {
        s.radius = m->radius;
        s.height = m->height;
        return s;
    }
    bool any = false;
    float radius = 0, top = 0;
    const Vec3 scale = o.node().lossyScale();
    for (const auto& p : o.components()) {
        const auto* c = dynamic_cast<const Collider*>(p.get());
        if (!c || c->destroyed() || c->isTrigger) continue;
        const Vec3 size = Vec3::scale(c->localSize(), scale);
        const Vec3 at = Vec3::scale(c->center, scale);
        radius = std::max({radius, std::fabs(at.x) + std::fabs(size.x) / 2, std::fabs(at.z) + std::fabs(size.z) / 2});
        top = std::max(top, at.y + std::fabs(size.y) / 2);
        any = true;
    }
    if (any && radius > 0.01f && top > 0.01f) {
        s.radius = radius;
        s.height = top;
    }
    return s;
}

float flatDistance(Vec3 a, Vec3 b) { return Vec3{a.x - b.x, 0, a.z - b.z}.length(); }

}  // namespace

Navigation::Navigation(Engine& engine) : engine_(engine) { engine_.addSystem(this); }

Navigation::~Navigation() {
    if (build_.valid()) build_.wait();
    release();
    engine_.removeSystem(this);
}

int Navigation::crowdSize() const {
    int n = 0;
    for (const Slot& s : slots_) n += s.crowd >= 0;
    return n;
}

NavGeometry Navigation::staticGeometry() const {
    NavGeometry g;
    for (const GameObject* r : engine_.roots()) collect(*r, walkableLayers_, g);
    return g;
}

NavAgentSize Navigation::agentSize() const {
    NavAgentSize size;
    bool first = true;
    for (const Slot& s : slots_) {
        if (!s.agent) continue;
        NavAgentSize a = sizeOf(*s.agent);
        size.radius = first ? a.radius : std::max(size.radius, a.radius);
        size.height = first ? a.height : std::max(size.height, a.height);
        first = false;
    }
    return size;
}

// ---------------------------------------------------------------- the mesh

void Navigation::frameBegin() {
    if (state_ == State::Idle && slots_.size() > freeSlots_.size())
        startBuild();
    else if (state_ == State::Building && engine_.time().frame > buildFrame_)
        takeUpMesh();
}

void Navigation::startBuild() {
    NavGeometry geometry = staticGeometry();
    if (geometry.empty()) {
        engine_.log().warning("navigation: scene \"" + engine_.scene().name +
                              "\" has no walkable geometry; agents walk in straight lines");
        state_ = State::Straight;
        return;
    }
    size_ = agentSize();
    state_ = State::Building;
    buildFrame_ = engine_.time().frame;
    build_ = std::async(std::launch::async, [g = std::move(geometry), size = size_] { return buildNavMesh(g, size); });
}

void Navigation::takeUpMesh() {
    NavMeshData data = build_.get();
    auto straight = [&](const std::string& why) {
        engine_.log().warning("navigation: scene \"" + engine_.scene().name + "\" " + why +
                              "; agents walk in straight lines");
        state_ = State::Straight;
    };
    if (!data.error.empty()) return straight("has no navigation mesh (" + data.error + ")");
    if (data.polygons == 0) return straight("has no walkable geometry");
    mesh_ = std::make_unique<dtNavMesh>();
    if (dtStatusFailed(mesh_->init(data.bytes.get(), data.size, DT_TILE_FREE_DATA))) {
        mesh_.reset();
        return straight("has no navigation mesh (Detour refused it)");
    }
    data.bytes.release();  // the mesh frees it now
    polygons_ = data.polygons;
    query_ = std::make_unique<dtNavMeshQuery>();
    query_->init(mesh_.get(), kMaxQueryNodes);
    if (!growCrowd()) {
        release();
        return straight("has no room for its agents");
    }
    state_ = State::Ready;
}

void Navigation::release() {
    crowd_.reset();
    query_.reset();
    mesh_.reset();
    capacity_ = 0;
    polygons_ = 0;
    for (Slot& s : slots_) {
        s.crowd = -1;
        s.requested = false;
        s.speed = -1;
    }
}

// A scene going takes its mesh and crowd with it; a build still running is waited for and dropped.
void Navigation::sceneUnloading() {
    if (build_.valid()) build_.wait();
    build_ = {};
    release();
    state_ = State::Idle;
}

// ---------------------------------------------------------------- the crowd

// Makes the crowd, or a larger one when it is full, and puts every active agent in it.
bool Navigation::growCrowd() {
    const int needed = int(slots_.size() - freeSlots_.size());
    int capacity = kFirstCapacity;
    while (capacity < needed + 1) capacity *= 2;
    if (crowd_ && capacity <= capacity_) return false;  // not full: it refused the agent for another reason
    for (Slot& s : slots_) {
        s.crowd = -1;
        s.requested = false;
        s.speed = -1;
    }
    crowd_ = std::make_unique<dtCrowd>();
    crowdRadius_ = std::max(size_.radius, 0.1f);
    if (!crowd_->init(capacity, crowdRadius_, mesh_.get())) {
        crowd_.reset();
        return false;
    }
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;  // a coarse sampling: cheap enough for a thousand agents
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(0, &avoid);
    capacity_ = capacity;
    before_.assign(size_t(capacity), Vec3{});
    for (Slot& s : slots_)
        if (s.agent) place(s);
    return true;
}

// A full crowd is made again, larger, with every agent in it.
void Navigation::addToCrowd(Slot& s) {
    place(s);
    if (s.crowd < 0) growCrowd();
}

void Navigation::place(Slot& s) {
    NavAgentSize size = sizeOf(*s.agent);
    s.radius = size.radius;
    dtCrowdAgentParams p{};
    p.radius = std::min(size.radius, crowdRadius_);  // the crowd looks no further around an agent
    p.height = size.height;
    p.maxAcceleration = kAcceleration;
    p.maxSpeed = s.agent->speed;
    p.collisionQueryRange = p.radius * 4;  // what it steers round: its near neighbours
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    Vec3 at = s.agent->node().position();
    s.crowd = crowd_->addAgent(&at.x, &p);
    s.speed = s.agent->speed;
    s.requested = false;
    s.poly = 0;
    s.placed = at;
    // The mesh lies a little above what it was built from; the agent keeps its own height over it.
    if (s.crowd >= 0) s.lift = at.y - crowd_->getAgent(s.crowd)->npos[1];
}

void Navigation::agentActivated(NavAgent& a) {
    int i;
    if (freeSlots_.empty()) {
        i = int(slots_.size());
        slots_.emplace_back();
    } else {
        i = freeSlots_.back();
        freeSlots_.pop_back();
    }
    slots_[size_t(i)] = Slot{};
    slots_[size_t(i)].agent = &a;
    a.slot_ = i;
    if (state_ == State::Ready) addToCrowd(slots_[size_t(i)]);
}

// Out of the crowd at once: it stops where it is.
void Navigation::agentDeactivated(NavAgent& a) {
    if (a.slot_ < 0) return;
    Slot& s = slots_[size_t(a.slot_)];
    if (s.crowd >= 0 && crowd_) crowd_->removeAgent(s.crowd);
    s = Slot{};
    freeSlots_.push_back(a.slot_);
    a.slot_ = -1;
    if (freeSlots_.size() == slots_.size()) {  // the last one gone, as when a scene goes
        slots_.clear();
        freeSlots_.clear();
    }
}

void Navigation::tick(NavAgent& a) {
    const float dt = engine_.time().deltaTime;
    if (state_ == State::Straight) return walkStraight(a, dt);
    if (state_ != State::Ready || a.slot_ < 0) return;  // waiting for the mesh
    Slot& s = slots_[size_t(a.slot_)];
    if (s.crowd < 0) addToCrowd(s);
    if (s.crowd < 0) return walkStraight(a, dt);
    const dtCrowdAgent* ag = crowd_->getAgent(s.crowd);
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) return walkStraight(a, dt);  // off the mesh
    // The first agent of the frame moves them all; the others only take up where they are.
    if (steeredFrame_ != engine_.time().frame) {
        steeredFrame_ = engine_.time().frame;
        if (dt > 0) steerAll(dt);
    }
    if (!a.hasDestination_) return;
    Node& n = a.node();
    Vec3 at{ag->npos[0], ag->npos[1] + s.lift, ag->npos[2]};
    // Arrived: on the destination itself, not on the mesh's rendering of it.
    if (flatDistance(at, a.destination) < 1e-3f && std::fabs(at.y - a.destination.y) < kReach[1]) at = a.destination;
    if ((at - s.placed).lengthSquared() < 1e-12f) return;
    const Vec3 flat{at.x - s.placed.x, 0, at.z - s.placed.z};
    if (flat.lengthSquared() > 1e-10f) n.setRotation(Quat::lookRotation(flat));
    n.setPosition(at);
    s.placed = at;
}

void Navigation::steerAll(float dt) {
    for (Slot& s : slots_) {
        if (!s.agent || s.crowd < 0) continue;
        NavAgent& a = *s.agent;
        dtCrowdAgent* ag = crowd_->getEditableAgent(s.crowd);
        if (ag->state == DT_CROWDAGENT_STATE_INVALID) continue;
        // Moved by something else since: the agent goes on from there.
        const Vec3 at = a.node().position();
        if ((at - s.placed).lengthSquared() > 1e-8f) {
            crowd_->removeAgent(s.crowd);
            s.crowd = -1;
            addToCrowd(s);
            if (s.crowd < 0) continue;
            ag = crowd_->getEditableAgent(s.crowd);
        }
        before_[size_t(s.crowd)] = Vec3{ag->npos[0], ag->npos[1], ag->npos[2]};
        if (s.speed != a.speed) {
            dtCrowdAgentParams p = ag->params;
            p.maxSpeed = a.speed;
            crowd_->updateAgentParameters(s.crowd, &p);
            s.speed = a.speed;
        }
        if (a.hasDestination_ && (!s.requested || !(s.target == a.destination))) sendTo(s, a.destination);
    }
    crowd_->update(dt, nullptr);
    for (Slot& s : slots_) {
        if (!s.agent || s.crowd < 0) continue;
        if (s.requested) {
            finishApproach(s, before_[size_t(s.crowd)], dt);
        } else {  // never sent anywhere: others steer round it, and it stands still
            dtCrowdAgent* ag = crowd_->getEditableAgent(s.crowd);
            dtVcopy(ag->npos, &before_[size_t(s.crowd)].x);
            dtVset(ag->vel, 0, 0, 0);
        }
    }
}

void Navigation::sendTo(Slot& s, Vec3 destination) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(s.crowd);
    const dtQueryFilter* filter = crowd_->getFilter(ag->params.queryFilterType);
    s.target = destination;
    // The polygon under the destination, or the nearest one when it lies off the mesh (in a
    // wall, or closer to one than an agent may come).
    dtPolyRef ref = 0;
    Vec3 on = destination;
    float height = 0;
    if (s.poly && dtStatusSucceed(query_->getPolyHeight(s.poly, &destination.x, &height)) &&
        std::fabs(height - destination.y) <= kReach[1]) {
        ref = s.poly;
        on.y = height;
    } else {
        query_->findNearestPoly(&destination.x, kReach, filter, &ref, &on.x);
    }
    if (!ref) {  // nowhere near the mesh: it stops
        crowd_->resetMoveTarget(s.crowd);
        s.poly = 0;
        s.requested = true;
        return;
    }
    // Still on the same polygon: the path's end moves along, and no new path is needed.
    if (s.requested && ref == s.poly) {
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            ag->corridor.moveTargetPosition(&on.x, query_.get(), filter);
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
        } else {
            dtVcopy(ag->targetPos, &on.x);
        }
        return;
    }
    crowd_->requestMoveTarget(s.crowd, ref, &on.x);
    s.poly = ref;
    s.requested = true;
    ++pathRequests_;
}

// The crowd slows an agent down near the end of its path; it walks its last straight stretch
// at its speed instead, and stops on the point.
void Navigation::finishApproach(Slot& s, Vec3 before, float dt) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(s.crowd);
    // No corner left is also the end: the crowd drops one that lies within a centimetre.
    const bool last = ag->ncorners == 0 || (ag->ncorners == 1 && (ag->cornerFlags[0] & DT_STRAIGHTPATH_END));
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || !last) return;
    const Vec3 end{ag->targetPos[0], ag->targetPos[1], ag->targetPos[2]};
    const float left = flatDistance(before, end);
    if (left > 2 * ag->params.radius + 1e-4f) return;  // beyond where the crowd slows down
    const float step = ag->params.maxSpeed * dt;
    Vec3 to = left <= step ? end : before + (end - before) * (step / left);
    ag->corridor.movePosition(&to.x, query_.get(), crowd_->getFilter(ag->params.queryFilterType));
    dtVcopy(ag->npos, ag->corridor.getPos());
    if (left <= step) dtVset(ag->vel, 0, 0, 0);
}

// Without a mesh: straight at the destination, never past it.
void Navigation::walkStraight(NavAgent& a, float dt) {
    if (!a.hasDestination_) return;
    Node& n = a.node();
    Vec3 to = a.destination - n.position();
    float distance = to.length();
    float step = a.speed * dt;
    if (distance <= 1e-5f || step <= 0) return;
    Vec3 flat{to.x, 0, to.z};
    if (flat.lengthSquared() > 1e-10f) n.setRotation(Quat::lookRotation(flat));
    n.setPosition(step >= distance ? a.destination : n.position() + to * (step / distance));
}

}  // namespace eng
