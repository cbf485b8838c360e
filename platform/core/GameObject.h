#pragma once
// Scene objects and their nodes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace eng {

class Component;
class Engine;
struct TypeInfo;

// The placement of an object: local values, world values derived through the parents.
class Node {
public:
    explicit Node(GameObject& owner) : owner_(owner) {}
    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        moved();
    }
    void setLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        moved();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        moved();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
    // Turn about local axes by Euler degrees.
    void rotate(Vec3 euler) { setLocalRotation(localRotation_ * Quat::euler(euler)); }
    void lookAt(Vec3 target, Vec3 up = Vec3::up());

    // Change tracking, for what keeps a copy of world poses (the simulation): every node that
    // is moved (its local position, rotation or scale set, or its parent changed) is stamped
    // with the change clock, which a reader advances each time it takes a reading. A node has
    // moved since a reading when it or a parent carries a later stamp.
    static uint64_t takeReading() { return changeClock_++; }
    bool movedSince(uint64_t reading) const;

    Node* parent() const;
    // Keeps the world placement unless told otherwise.
    void setParent(Node* parent, bool keepWorld = true);
    int childCount() const;
    Node* child(int i) const;

private:
    void moved() { changed_ = changeClock_; }
    // One clock for every engine: stamps only need to be later than the readings before them.
    static inline uint64_t changeClock_ = 1;
    GameObject& owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::one();
    uint64_t changed_ = 0;
};

class GameObject {
public:
    GameObject(std::string name, Engine& engine);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Node& node() { return node_; }
    const Node& node() const { return node_; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* findChild(std::string_view name) const;
    // Path below this object, names joined by "/".
    GameObject* findPath(std::string_view path) const;

    template <class T>
    T* addComponent();
    Component* addComponent(const TypeInfo& type);
    template <class T>
    T* getComponent() const;
    // The component, or a Fault "missing T on Path/To/Object".
    template <class T>
    T& requireComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    Component* getComponent(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named operation on every component that has it; false when none had it.
    bool sendMessage(std::string_view operation);

    ObjectId handle() const { return handle_; }
    Engine& engine() const { return engine_; }
    bool destroyed() const { return destroyed_; }
    // Not part of the live scene: a template's prototype, or an object still being loaded.
    bool detached() const { return detached_; }

private:
    friend class Engine;
    friend class Node;
    friend class SceneBuilder;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool detached_ = true;
    Engine& engine_;
    Node node_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    ObjectId handle_;
    uint32_t tagSlot_ = 0;        // its place in the engine's list of objects with its tag
    bool unhookPending_ = false;  // being freed: its parent's child list (or the roots) drops it
    bool sweepPending_ = false;   // some of its children are being freed
};

}  // namespace eng

#include "platform/core/Component.h"

namespace eng {

template <class T>
T* GameObject::addComponent() {
    return static_cast<T*>(addComponent(T::typeInfo()));
}

template <class T>
T* GameObject::getComponent() const {
    for (auto& c : components_)
        if (!c->destroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

[[noreturn]] void throwMissingOn(std::string_view type, const GameObject& o);

template <class T>
T& GameObject::requireComponent() const {
    T* t = getComponent<T>();
    if (!t) throwMissingOn(T::typeName(), *this);
    return *t;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !detached_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto* ch : children_)
        if (!ch->destroyed_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

template <class T>
T& Component::requireComponent() const {
    T* t = object_->getComponent<T>();
    if (!t) throwMissing(T::typeName());
    return *t;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

}  // namespace eng
