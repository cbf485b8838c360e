#pragma once
// Moves its node along a path of points at a steady speed in scaled time, so that it stands
// still while the game is frozen and covers the same ground at any frame rate. The points are
// in the space of the node's local position (its parent's). A looping path starts again at its
// first point after the last, in one jump; otherwise the node stops at the last point.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class PathMover : public Component {
    ENG_COMPONENT(PathMover)

    std::vector<Vec3> points;
    float speed = 0;  // units per second of scaled time
    bool loop = false;
    bool faceAlong = true;  // turn about the vertical axis to face along the path
    float distance = 0;  // how far along the path the node is; set it to start part of the way along

    float length() const;

    void onStart();
    void onTick();

private:
    // Places the node `distance` along the path.
    void place();
};

}  // namespace eng
