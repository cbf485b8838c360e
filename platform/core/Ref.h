/*
 * Holds an id instead of a pointer, so it owns nothing and keeps nothing alive. Assignment turns a
 * pointer into an id through idOf, and get() looks the target up again on each call.
 * Dereferencing, the bool test and the comparisons go through get(), so their answer can change
 * between two uses.
 */
#pragma once
// Generation-checked references: a reference to a destroyed object or component reads as
// missing instead of dangling, and dereferencing a missing one is a Fault.
#include <string_view>
#include <type_traits>

#include "platform/core/Fault.h"
#include "platform/core/Id.h"

namespace eng {

class GameObject;
class Node;
class Component;

GameObject* lookupObject(ObjectId id);
Component* lookupComponent(ComponentId id);
ObjectId idOf(const GameObject* o);
ComponentId idOf(const Component* c);
Node* nodeOf(GameObject* o);
GameObject* objectOfNode(const Node* n);

template <class T>
std::string_view refLabel() {
    if constexpr (std::is_same_v<T, GameObject>)
        return "scene object";
    else if constexpr (std::is_same_v<T, Node>)
        return "node";
    else
        return T::typeName();
}

template <class T>
class Ref {
    static constexpr bool kNamesObject = std::is_same_v<T, GameObject> || std::is_same_v<T, Node>;

public:
    // A node is named by its object's id.
    using IdType = std::conditional_t<kNamesObject, ObjectId, ComponentId>;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { *this = p; }
    Ref& operator=(T* p) {
        if (!p)
            id_ = {};
        else if constexpr (std::is_same_v<T, Node>)
            id_ = idOf(objectOfNode(p));
        else
            id_ = idOf(p);
        return *this;
    }

    // nullptr when unset, destroyed or pending destruction.
    T* get() const {
        if (!id_) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            return lookupObject(id_);
        else if constexpr (std::is_same_v<T, Node>) {
            GameObject* o = lookupObject(id_);
            return o ? nodeOf(o) : nullptr;
        } else
            return static_cast<T*>(lookupComponent(id_));
    }
    T& require() const {
        T* p = get();
        if (!p) throwMissing(refLabel<T>());
        return *p;
    }
    T* operator->() const { return &require(); }
    T& operator*() const { return require(); }
    explicit operator bool() const { return get() != nullptr; }
    // Tells only that an id is stored: once the target is destroyed this stays true, while the
    // bool test turns false.
    bool isSet() const { return bool(id_); }
    IdType id() const { return id_; }
    // get() casts a component to T without checking its type, so the id must be that of a T.
    static Ref fromId(IdType id) {
        Ref r;
        r.id_ = id;
        return r;
    }
    // Compares what the ids resolve to now, so an unset reference equals one whose target is gone.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    IdType id_;
};

}  // namespace eng
