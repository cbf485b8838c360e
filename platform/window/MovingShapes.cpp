#include "platform/window/MovingShapes.h"

#include "platform/window/FrameHash.h"
#include "platform/window/SceneView.h"

namespace eng {

void MovingShapes::update(const std::vector<DrawItem>& items, std::vector<bool>& moving) {
    ++frame_;
    moving.assign(items.size(), false);
    for (size_t i = 0; i < items.size(); ++i) {
        FrameHash h;
        h.add(items[i].model);
        h.add(items[i].color);
        h.add(items[i].emissive);
        h.add(items[i].mesh);
        h.add(items[i].part);
        auto [it, added] = seen_.try_emplace(items[i].key, Seen{h.h, frame_ - kStillAfter - 1, frame_});
        Seen& s = it->second;
        if (!added && s.state != h.h) {
            s.state = h.h;
            s.movedAt = frame_;
        }
        s.seenAt = frame_;
        moving[i] = frame_ - s.movedAt <= kStillAfter;
    }
    // Forget shapes gone for a while, so that a long run does not grow the table.
    if (frame_ % 600 == 0)
        std::erase_if(seen_, [&](const auto& kv) { return frame_ - kv.second.seenAt > 600; });
}

}  // namespace eng
