#pragma once
// The base of the 3D colliders: a shape placed at `center` on its object's node, solid or a
// trigger volume. Contacts go to every component of its object (see Physics).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ContactHooks.h"
#include "platform/physics/Pooled.h"

namespace eng {

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Component, public Pooled {
    ENG_COMPONENT(Collider)
    bool isTrigger = false;
    Vec3 center{};

    virtual ColliderShape shape() const = 0;
    // The shape's extent along the node's local axes before the node's scale: a box's size,
    // a sphere's diameter on every axis, a capsule's (2 radius, height, 2 radius).
    virtual Vec3 localSize() const = 0;
    // Reads localSize without reaching the collider's type: a step compares every collider's
    // size, and the type lies on another cache line than the fields.
    using SizeReader = Vec3 (*)(const Collider&);
    virtual SizeReader sizeReader() const = 0;

    void onActivate();
    void onDeactivate();

protected:
    template <class T>
    static Vec3 sizeOf(const Collider& c) {
        return static_cast<const T&>(c).T::localSize();
    }
};

}  // namespace eng
