#pragma once
// Which of a frame's shapes are moving: a shape whose place (or colour, or mesh) changed within
// the last second of frames is moving, any other is still (a new one counts as still). The shadow of still shapes
// is drawn once and kept; only moving ones are drawn over it each frame.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct DrawItem;

// A hash of how a shape stands and looks: its place, mesh, colour and glow.
uint64_t shapeState(const DrawItem& item);

class MovingShapes {
public:
    static constexpr int kStillAfter = 60;  // frames

    // Takes the frame's shapes; `moving[i]` tells about items[i].
    void update(const std::vector<DrawItem>& items, std::vector<bool>& moving);

private:
    struct Seen {
        uint64_t state;
        int64_t movedAt;
        int64_t seenAt;
    };
    std::unordered_map<uint64_t, Seen> seen_;
    int64_t frame_ = 0;
};

}  // namespace eng
