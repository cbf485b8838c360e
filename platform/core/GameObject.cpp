/*
 * Looks up children and components, sends named operations to components, and derives each node's
 * world placement from local values. World values are not stored: a read climbs the parents and
 * combines their local values, and a world setter converts back through the parent. Tag and active
 * changes go through the engine, and the placement setters end in moved(), whose stamp movedSince
 * compares with a reading.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Fault.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/TypeInfo.h"

namespace eng {

void throwMissingOn(std::string_view type, const GameObject& o) {
    throwMissing(std::string(type) + " on " + pathOf(&o));
}

GameObject::GameObject(std::string name, Engine& engine) : name_(std::move(name)), engine_(engine), node_(*this) {}
GameObject::~GameObject() = default;

void GameObject::setActive(bool active) { engine_.setActive(*this, active); }

void GameObject::setTag(std::string t) {
    if (t == tag_) return;
    // The object leaves the engine's list while tag_ still holds the old tag, and joins the new
    // one after the change.
    engine_.untag(*this);
    tag_ = std::move(t);
    engine_.tag(*this);
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (auto* c : children_)
        if (!c->destroyed_ && c->name_ == name) return c;
    return nullptr;
}

// Takes one name per turn: "Arm/Hand" finds Arm among the children, then Hand below it. An empty
// path gives this object, and a name not found gives null.
GameObject* GameObject::findPath(std::string_view path) const {
    const GameObject* o = this;
    while (o && !path.empty()) {
        auto slash = path.find('/');
        o = o->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(o);
}

Component* GameObject::addComponent(const TypeInfo& type) { return engine_.addComponent(*this, type); }

// Gives the first live component whose type is exactly this one or passes the type's isInstance
// test, if it has one.
Component* GameObject::getComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (!c->destroyed() && (&c->type() == &type || (type.isInstance && type.isInstance(*c)))) return c.get();
    return nullptr;
}

bool GameObject::sendMessage(std::string_view operation) {
    bool any = false;
    // Goes by index because an operation may add components, and a growing list would invalidate
    // an iterator.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed() || !c->type().findOp(operation, nullptr)) continue;
        // Set before the call, so an operation that fails still counts as found.
        any = true;
        guarded(c, "message", [&] { callOperation(*c, operation, nullptr); });
    }
    return any;
}

// ---------------------------------------------------------------- node

Node* Node::parent() const { return owner_.parent_ ? &owner_.parent_->node_ : nullptr; }
int Node::childCount() const { return int(owner_.children_.size()); }
Node* Node::child(int i) const {
    if (i < 0 || size_t(i) >= owner_.children_.size()) return nullptr;
    return &owner_.children_[size_t(i)]->node_;
}

// Moving a parent does not stamp its children, so the parents' stamps count too. A reading of 5
// leaves the clock at 6: later moves are stamped 6 or more, earlier ones at most 5.
bool Node::movedSince(uint64_t reading) const {
    for (const GameObject* o = &owner_; o; o = o->parent_)
        if (o->node_.changed_ > reading) return true;
    return false;
}

Vec3 Node::position() const {
    const Node* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quat Node::rotation() const {
    const Node* p = parent();
    return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

Vec3 Node::lossyScale() const {
    const Node* p = parent();
    return p ? Vec3::scale(p->lossyScale(), localScale_) : localScale_;
}

Vec3 Node::transformPoint(Vec3 local) const { return position() + rotation() * Vec3::scale(lossyScale(), local); }

// Undoes transformPoint in reverse order: offset, turn, scale. An axis with zero scale gives 0
// instead of a division by zero.
Vec3 Node::inverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 v = rotation().conjugate() * (world - position());
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Node::setPosition(Vec3 p) {
    const Node* parent = this->parent();
    localPosition_ = parent ? parent->inverseTransformPoint(p) : p;
    moved();
}

void Node::setRotation(Quat q) {
    const Node* parent = this->parent();
    // Solves parent * local = q for local; the conjugate is the inverse of a unit quaternion.
    localRotation_ = parent ? (parent->rotation().conjugate() * q).normalized() : q.normalized();
    moved();
}

void Node::lookAt(Vec3 target, Vec3 up) {
    Vec3 d = target - position();
    if (d.lengthSquared() > 1e-12f) setRotation(Quat::lookRotation(d, up));
}

void Node::setParent(Node* parent, bool keepWorld) {
    GameObject* newParent = parent ? &parent->owner_ : nullptr;
    if (newParent == owner_.parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == &owner_) return;  // would make a loop
    // Read before detaching, since these values come through the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    Engine& e = owner_.engine_;
    bool wasActive = owner_.activeInHierarchy_;
    e.detachFromParent(owner_);
    owner_.parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(&owner_);
    else if (!owner_.detached_)
        e.roots_.push_back(&owner_);
    if (keepWorld) {
        // parent_ is already the new one here, so these setters convert into its space.
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = newParent ? newParent->node_.lossyScale() : Vec3::one();
        // World scale 2 under a parent scale of 4 gives local 0.5; under a zero parent scale the
        // world value is kept as the local one.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    moved();  // under other parents, even a kept world pose comes from other values
    if (owner_.detached_) return;
    // The subtree is switched only when the new parent changes the object's effective state.
    bool nowActive = owner_.activeSelf_ && (!newParent || newParent->activeInHierarchy_);
    if (wasActive && !nowActive)
        e.deactivateTree(owner_);
    else if (!wasActive && nowActive)
        e.activateTree(owner_);
}

}  // namespace eng
