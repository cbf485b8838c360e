#pragma once
// Generation-checked references: a reference to a destroyed object or component reads as
// missing instead of dangling, and dereferencing a missing one is a Fault.
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/core/Fault.h"

namespace eng {

class GameObject;
class Node;
class Component;

struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names anything
    friend bool operator==(Handle, Handle) = default;
    explicit operator bool() const { return generation != 0; }
};

GameObject* lookupObject(Handle h);
Component* lookupComponent(Handle h);
Handle handleOf(const GameObject* o);
Handle handleOf(const Component* c);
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
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { *this = p; }
    Ref& operator=(T* p) {
        if (!p)
            handle_ = {};
        else if constexpr (std::is_same_v<T, Node>)
            handle_ = handleOf(objectOfNode(p));
        else
            handle_ = handleOf(p);
        return *this;
    }

    // nullptr when unset, destroyed or pending destruction.
    T* get() const {
        if (!handle_) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            return lookupObject(handle_);
        else if constexpr (std::is_same_v<T, Node>) {
            GameObject* o = lookupObject(handle_);
            return o ? nodeOf(o) : nullptr;
        } else
            return static_cast<T*>(lookupComponent(handle_));
    }
    T& require() const {
        T* p = get();
        if (!p) throwMissing(refLabel<T>());
        return *p;
    }
    T* operator->() const { return &require(); }
    T& operator*() const { return require(); }
    explicit operator bool() const { return get() != nullptr; }
    bool isSet() const { return bool(handle_); }
    Handle handle() const { return handle_; }
    static Ref fromHandle(Handle h) {
        Ref r;
        r.handle_ = h;
        return r;
    }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    Handle handle_;
};

}  // namespace eng
