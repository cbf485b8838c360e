/*
 * Finds which live 2D colliders overlap by placing each as an unrotated box or circle in its
 * canvas's units and testing the pairs. The list of live colliders lasts between calls, while the
 * placed shapes are rebuilt by each search. Pairs come out in an order set by handle indices, not
 * by when colliders were added.
 */
#include "platform/physics/Overlaps2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace eng {

Shape2D placeShape(const Collider2D& c) {
    Shape2D s;
    s.kind = c.shape();
    Vec2 size = c.localSize();
    s.half = {std::fabs(size.x) / 2, std::fabs(size.y) / 2};
    // Climbs to the nearest canvas, scaling before adding each offset because the offset is in the
    // parent's units. A box of size 2 at x 10, under a parent at x 5 with scale 2, ends at 10 * 2
    // + 5 = 25 with half width 2. The canvas's own scale is left out.
    for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
        if (o->getComponent<Canvas>()) {
            s.canvas = o;
            break;
        }
        Vec3 scale = o->node().localScale();
        s.center = {s.center.x * scale.x, s.center.y * scale.y};
        s.half = {s.half.x * std::fabs(scale.x), s.half.y * std::fabs(scale.y)};
        if (const auto* rect = o->getComponent<UiRect>()) s.center = s.center + rect->anchoredPosition;
    }
    // Uneven scaling keeps a circle round by its larger half: 1 by 0.5 becomes 1.
    if (s.kind == Collider2DShape::Circle) s.half.x = s.half.y = std::max(s.half.x, s.half.y);
    return s;
}

bool overlaps(const Shape2D& a, const Shape2D& b) {
    if (a.canvas != b.canvas) return false;
    const float dx = b.center.x - a.center.x, dy = b.center.y - a.center.y;
    if (a.kind == Collider2DShape::Circle && b.kind == Collider2DShape::Circle) {
        const float r = a.half.x + b.half.x;
        // Squares spare the root, and the strict comparison means shapes that just touch do not
        // overlap.
        return dx * dx + dy * dy < r * r;
    }
    if (a.kind == Collider2DShape::Box && b.kind == Collider2DShape::Box)
        return std::fabs(dx) < a.half.x + b.half.x && std::fabs(dy) < a.half.y + b.half.y;
    const Shape2D& box = a.kind == Collider2DShape::Box ? a : b;
    const Shape2D& circle = a.kind == Collider2DShape::Box ? b : a;
    // The box's point nearest the circle's centre.
    const float nx = std::clamp(circle.center.x, box.center.x - box.half.x, box.center.x + box.half.x);
    const float ny = std::clamp(circle.center.y, box.center.y - box.half.y, box.center.y + box.half.y);
    // A centre inside the box is its own nearest point, so the distance is 0.
    const float ex = circle.center.x - nx, ey = circle.center.y - ny;
    return ex * ex + ey * ey < circle.half.x * circle.half.x;
}

// Adding a collider twice keeps one entry, which stops it from being paired twice.
void Overlaps2D::add(Collider2D& c) {
    if (std::find(live_.begin(), live_.end(), &c) == live_.end()) live_.push_back(&c);
}

void Overlaps2D::remove(Collider2D& c) {
    if (auto it = std::find(live_.begin(), live_.end(), &c); it != live_.end()) live_.erase(it);
}

void Overlaps2D::find(std::vector<Pair>& out) {
    out.clear();
    shapes_.clear();
    // Index i here matches live_[i], and parents are climbed once per collider rather than per
    // pair.
    for (const Collider2D* c : live_) shapes_.push_back(placeShape(*c));
    for (size_t i = 0; i < live_.size(); ++i)
        for (size_t j = i + 1; j < live_.size(); ++j) {
            Collider2D* a = live_[i];
            Collider2D* b = live_[j];
            if (&a->gameObject() == &b->gameObject() || !overlaps(shapes_[i], shapes_[j])) continue;
            // The lower index goes first, so the same two colliders give the same pair whatever
            // their order in live_.
            if (a->handle().index > b->handle().index) std::swap(a, b);
            out.emplace_back(a, b);
        }
    std::sort(out.begin(), out.end(), [](const Pair& x, const Pair& y) {
        return std::pair(x.first->handle().index, x.second->handle().index) <
               std::pair(y.first->handle().index, y.second->handle().index);
    });
}

}  // namespace eng
