#pragma once
// Finds which live 2D colliders of the UI overlays overlap, from their shapes, for the physics
// step to diff against the last step's pairs.
//
// Placement: a shape lives in its canvas's units, the space of the nearest object up its
// parents that carries a Canvas. From the collider's object up to (not including) that object,
// each level scales what lies below it by its node scale and moves it by its UiRect's anchored
// position; a level without a UiRect only scales. Overlays are flat and upright: node rotations
// are not followed, a box stays axis-aligned and a circle takes the larger of its two scaled
// radii. Shapes on different canvases never overlap; shapes whose edges only touch do not.
//
// Algorithm: every pair of live colliders is tested directly. An overlay carries a handful of
// zones and items, far too few for a broad phase to pay.
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collider2D.h"

namespace eng {

class GameObject;

struct Shape2D {
    const GameObject* canvas = nullptr;  // none: objects outside every canvas share one space
    Collider2DShape kind = Collider2DShape::Box;
    Vec2 center;
    Vec2 half;  // half extents; a circle's radius on both
};

// Where `c` lies now, in its canvas's units.
Shape2D placeShape(const Collider2D& c);
bool overlaps(const Shape2D& a, const Shape2D& b);

class Overlaps2D {
public:
    using Pair = std::pair<Collider2D*, Collider2D*>;

    // Live: enabled on an object active in hierarchy.
    void add(Collider2D& c);
    void remove(Collider2D& c);
    size_t size() const { return live_.size(); }

    // Every overlapping pair of live colliders on different objects, each pair from its older
    // collider, sorted by the two handles so that delivery does not hang on the order of
    // activation. `out` is emptied first; every physics step does this, so the caller keeps it.
    void find(std::vector<Pair>& out);

private:
    std::vector<Collider2D*> live_;
    std::vector<Shape2D> shapes_;  // the step's scratch, one per live collider
};

}  // namespace eng
