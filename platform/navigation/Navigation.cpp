#include "platform/navigation/Navigation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace eng {

namespace {

// How far off its own height an arriving agent may be and still stand on its destination.
constexpr float kArrival = 4;
// Unscaled seconds from a build's start to the frame that takes its mesh up (less a hair, for
// the clock's rounding). Played in real time, the worker is done long before: the gameplay
// scene's mesh takes a fifth of that or less.
constexpr double kTakeUpAfter = 0.25 - 1e-9;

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
    // Returning here drops the whole subtree, so a collider on a child of a moving body is left
    // out as well.
    if (o.destroyed() || !o.activeInHierarchy() || walksOrCarries(o)) return;  // what moves is no ground
    if (o.layer() >= 0 && o.layer() < 32 && (layers >> o.layer() & 1u)) {
        for (const auto& p : o.components()) {
            const auto* c = dynamic_cast<const Collider*>(p.get());
            if (!c || c->destroyed() || !c->isActiveAndEnabled() || c->isTrigger) continue;
            const Vec3 half = c->localSize() / 2.0f;
            std::array<Vec3, 8> corners;
            for (size_t i = 0; i < 8; ++i) {
                // The bits of i pick the signs in the order addBox expects: i = 5 has bits 1 and 4
                // set, giving +x, -y, +z.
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
        // Measured from the node and not from the collider's centre, since the node is what walks:
        // a box 1 wide set 0.3 to the side needs 0.3 + 0.5 = 0.8.
        radius = std::max({radius, std::fabs(at.x) + std::fabs(size.x) / 2, std::fabs(at.z) + std::fabs(size.z) / 2});
        top = std::max(top, at.y + std::fabs(size.y) / 2);
        any = true;
    }
    // Colliders that are almost flat, or that lie wholly below the node, give no usable size, so
    // the default stays.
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
#ifndef PUPPY_NO_THREADS
    if (build_.valid()) build_.wait();
#endif
    release();
    engine_.removeSystem(this);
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
        // The first agent replaces the default instead of being compared with it: a lone agent of
        // radius 0.3 gives 0.3, not 0.5.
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
    else if (state_ == State::Building && engine_.time().unscaledTime - buildStart_ >= kTakeUpAfter)
        takeUpMesh();
#ifdef PUPPY_NO_THREADS
    else if (state_ == State::Building)
        build_->step();
#endif
}

void Navigation::finishBuild() {
    if (state_ == State::Building) takeUpMesh();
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
    buildStart_ = engine_.time().unscaledTime;
#ifdef PUPPY_NO_THREADS
    build_ = std::make_unique<NavMeshBuilder>(std::move(geometry), size_);
#else
    build_ = std::async(std::launch::async, [g = std::move(geometry), size = size_] { return buildNavMesh(g, size); });
#endif
}

void Navigation::takeUpMesh() {
#ifdef PUPPY_NO_THREADS
    NavMeshData data = build_->take();
    build_.reset();
#else
    NavMeshData data = build_.get();
#endif
    auto straight = [&](const std::string& why) {
        engine_.log().warning("navigation: scene \"" + engine_.scene().name + "\" " + why +
                              "; agents walk in straight lines");
        state_ = State::Straight;
    };
    if (!data.error.empty()) return straight("has no navigation mesh (" + data.error + ")");
    if (data.polygons == 0) return straight("has no walkable geometry");
    std::string error;
    crowd_ = NavCrowd::make(std::move(data), size_.radius, error);
    if (!crowd_) return straight("has no navigation mesh (" + error + ")");
    state_ = State::Ready;
    for (Slot& s : slots_)
        if (s.agent) addToCrowd(s);
}

void Navigation::release() {
    // Saved before the crowd goes, or the total that pathRequests() reports would drop back.
    if (crowd_) pathRequests_ += crowd_->pathRequests();
    crowd_.reset();
    // These numbers mean nothing in the next crowd; -1 makes each agent be added afresh.
    for (Slot& s : slots_) s.crowd = -1;
}

// A scene going takes its mesh and crowd with it; a build still running is waited for and dropped.
void Navigation::sceneUnloading() {
#ifndef PUPPY_NO_THREADS
    if (build_.valid()) build_.wait();
#endif
    build_ = {};
    release();
    state_ = State::Idle;
}

// ---------------------------------------------------------------- the agents

void Navigation::addToCrowd(Slot& s) {
    NavAgentSize size = sizeOf(*s.agent);
    const Vec3 at = s.agent->node().position();
    s.crowd = crowd_->add(at, size.radius, size.height, s.agent->speed);
    s.placed = at;
    // The mesh lies a little above what it was built from; the agent keeps its own height over it.
    s.lift = s.crowd >= 0 ? at.y - crowd_->position(s.crowd).y : 0;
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
    // A reused slot starts blank, so that no crowd number or position of its last agent is carried
    // over.
    slots_[size_t(i)] = Slot{};
    slots_[size_t(i)].agent = &a;
    a.slot_ = i;
    if (state_ == State::Ready) addToCrowd(slots_[size_t(i)]);
}

// Out of the crowd at once: it stops where it is.
void Navigation::agentDeactivated(NavAgent& a) {
    if (a.slot_ < 0) return;
    Slot& s = slots_[size_t(a.slot_)];
    if (s.crowd >= 0 && crowd_) crowd_->remove(s.crowd);
    s = Slot{};
    freeSlots_.push_back(a.slot_);
    a.slot_ = -1;
    // No agent holds a slot number any more, so the numbering can start again from 0.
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
    // An agent the crowd had no place for is tried again on each tick, and walks straight
    // meanwhile.
    if (s.crowd < 0) addToCrowd(s);
    if (s.crowd < 0 || !crowd_->onMesh(s.crowd)) return walkStraight(a, dt);
    // The first agent of the frame moves them all; the others only take up where they are.
    if (steeredFrame_ != engine_.time().frame) {
        steeredFrame_ = engine_.time().frame;
        if (dt > 0) steerAll(dt);
    }
    // The crowd number is checked again because steerAll() may have taken this agent out and
    // failed to put it back.
    if (!a.hasDestination_ || s.crowd < 0) return;
    Vec3 at = crowd_->position(s.crowd) + Vec3{0, s.lift, 0};
    // Arrived: on the destination itself, not on the mesh's rendering of it.
    if (flatDistance(at, a.destination) < 1e-3f && std::fabs(at.y - a.destination.y) < kArrival) at = a.destination;
    // Standing still leaves the node alone, and with it the way the agent faces.
    if ((at - s.placed).lengthSquared() < 1e-12f) return;
    Node& n = a.node();
    const Vec3 flat{at.x - s.placed.x, 0, at.z - s.placed.z};
    // Only the level part of the step sets the facing, so a slope does not tilt the agent.
    if (flat.lengthSquared() > 1e-10f) n.setRotation(Quat::lookRotation(flat));
    n.setPosition(at);
    // steerAll() compares the node with this to tell its own moves from those of others, so it
    // must match what was just written.
    s.placed = at;
}

void Navigation::steerAll(float dt) {
    for (Slot& s : slots_) {
        if (!s.agent || s.crowd < 0 || !crowd_->onMesh(s.crowd)) continue;
        NavAgent& a = *s.agent;
        // Moved by something else since: the agent goes on from there.
        if ((a.node().position() - s.placed).lengthSquared() > 1e-8f) {
            crowd_->remove(s.crowd);
            // Adding it again also measures the lift anew. The new entry knows no destination, so
            // the call below sends it off again.
            addToCrowd(s);
            if (s.crowd < 0) continue;
        }
        crowd_->setSpeed(s.crowd, a.speed);
        // Called every frame, but the crowd returns early for an unchanged destination, so no new
        // path is asked for.
        if (a.hasDestination_) crowd_->setDestination(s.crowd, a.destination);
    }
    crowd_->update(dt);
}

// Without a mesh: straight at the destination, never past it.
void Navigation::walkStraight(NavAgent& a, float dt) {
    if (!a.hasDestination_) return;
    Node& n = a.node();
    Vec3 to = a.destination - n.position();
    float distance = to.length();
    float step = a.speed * dt;
    // Also keeps the division by distance below away from zero.
    if (distance <= 1e-5f || step <= 0) return;
    Vec3 flat{to.x, 0, to.z};
    if (flat.lengthSquared() > 1e-10f) n.setRotation(Quat::lookRotation(flat));
    // With 0.05 left and a step of 3.5 * 0.02 = 0.07, the agent lands exactly on the destination.
    n.setPosition(step >= distance ? a.destination : n.position() + to * (step / distance));
}

}  // namespace eng
