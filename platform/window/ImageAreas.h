#pragma once
// The parts of an image to draw again, as boxes (x0, y0, x1, y1 in pixels). Shapes that change
// far apart on the screen are drawn again in boxes of their own, not in one box round them all;
// boxes that overlap, or whose joint box costs little more than the two apart, are joined, since
// each box drawn is a pass of its own over the shapes in it.
#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

inline int areaOf(const glm::ivec4& b) { return std::max(0, b.z - b.x) * std::max(0, b.w - b.y); }

// No two of the boxes it gives overlap. `slack`: the pixels a join may add; `most`: how many
// boxes at most (the cheapest joins first). Empty boxes are dropped.
std::vector<glm::ivec4> joinAreas(std::vector<glm::ivec4> boxes, int slack, size_t most);

}  // namespace eng
