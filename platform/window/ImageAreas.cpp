/*
 * Merges boxes pairwise until none overlap or are cheap to join, then forces the cheapest join
 * while too many remain. Each join removes a box, so the loops end.
 */
#include "platform/window/ImageAreas.h"

#include <algorithm>

namespace eng {

namespace {

// With (0, 0, 10, 10) and (12, 0, 22, 10) the joint box has 220 pixels, a growth of 20 over the
// two apart.
glm::ivec4 joint(const glm::ivec4& a, const glm::ivec4& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

// Far edges are exclusive: boxes that only touch do not overlap.
bool overlap(const glm::ivec4& a, const glm::ivec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

// What joining the two adds to the pixels drawn.
int growth(const glm::ivec4& a, const glm::ivec4& b) { return areaOf(joint(a, b)) - areaOf(a) - areaOf(b); }

}  // namespace

std::vector<glm::ivec4> joinAreas(std::vector<glm::ivec4> boxes, int slack, size_t most) {
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](const glm::ivec4& b) { return areaOf(b) == 0; }),
                boxes.end());
    // One box cannot be joined further, so a limit of 0 would never be met.
    most = std::max<size_t>(most, 1);
    for (;;) {
        // A joint box may reach a third one: join until no pair is left to join.
        for (bool joined = true; joined;) {
            joined = false;
            for (size_t i = 0; i < boxes.size(); ++i)
                for (size_t j = i + 1; j < boxes.size();)
                    if (overlap(boxes[i], boxes[j]) || growth(boxes[i], boxes[j]) <= slack) {
                        boxes[i] = joint(boxes[i], boxes[j]);
                        // The next box slides into place j, so j stays.
                        boxes.erase(boxes.begin() + std::ptrdiff_t(j));
                        joined = true;
                    } else {
                        ++j;
                    }
        }
        if (boxes.size() <= most) return boxes;
        size_t bi = 0, bj = 1;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                if (growth(boxes[i], boxes[j]) < growth(boxes[bi], boxes[bj])) bi = i, bj = j;
        boxes[bi] = joint(boxes[bi], boxes[bj]);
        // The enlarged box may now overlap others, hence another round.
        boxes.erase(boxes.begin() + std::ptrdiff_t(bj));
    }
}

}  // namespace eng
