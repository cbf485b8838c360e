/*
 * Tells resting shapes from moving ones by comparing a hash of each keyed item with the one kept
 * from earlier frames.
 */
#include "platform/window/MovingShapes.h"

#include "platform/window/FrameHash.h"
#include "platform/sceneview/SceneView.h"

namespace eng {

uint64_t shapeState(const DrawItem& item) {
    FrameHash h;
    h.add(item.model);
    h.add(item.color);
    h.add(item.emissive);
    h.add(item.mesh);
    h.add(item.part);
    return h.h;
}

void MovingShapes::update(const std::vector<DrawItem>& items, std::vector<bool>& moving) {
    ++frame_;
    moving.assign(items.size(), false);
    for (size_t i = 0; i < items.size(); ++i) {
        const uint64_t state = shapeState(items[i]);
        // A first sighting is dated just past the limit: frame_ - movedAt is 61, above 60, so the
        // shape starts as still.
        auto [it, added] = seen_.try_emplace(items[i].key, Seen{state, frame_ - kStillAfter - 1, frame_});
        Seen& s = it->second;
        if (!added && s.state != state) {
            s.state = state;
            s.movedAt = frame_;
        }
        s.seenAt = frame_;
        // A change at frame 100 keeps a shape moving through frame 160.
        moving[i] = frame_ - s.movedAt <= kStillAfter;
    }
    // Forget shapes gone for a while, so that a long run does not grow the table.
    if (frame_ % 600 == 0)
        std::erase_if(seen_, [&](const auto& kv) { return frame_ - kv.second.seenAt > 600; });
}

}  // namespace eng
