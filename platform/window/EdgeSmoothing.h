#pragma once
// Smooths the stair-stepped edges of an image that was not multisampled (fast approximate
// anti-aliasing): where the brightness steps across a pixel, it blends along the edge. Run only
// over the part of the image that was drawn again.
#include <glm/glm.hpp>

namespace eng {

class EdgeSmoothing {
public:
    EdgeSmoothing();
    ~EdgeSmoothing();
    EdgeSmoothing(const EdgeSmoothing&) = delete;
    EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

    // From the texture `source` of `size` into the framebuffer `into` (of the same size), over
    // `area` (x0, y0, x1, y1 in pixels).
    void run(unsigned source, unsigned into, glm::ivec2 size, glm::ivec4 area);

private:
    unsigned program_ = 0, vao_ = 0;
};

}  // namespace eng
