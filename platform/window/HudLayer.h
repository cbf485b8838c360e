#pragma once
// The interface drawn into a texture of its own and laid over the scene's image: drawn again
// only when what ImGui was asked to draw changed (a typed letter, a counter, a pressed button).
// Scene and interface reach the window together in one pass over its pixels.
#include <cstdint>

struct ImDrawData;

namespace eng {

class HudLayer {
public:
    HudLayer();
    ~HudLayer();
    HudLayer(const HudLayer&) = delete;
    HudLayer& operator=(const HudLayer&) = delete;

    // Into the current framebuffer of `width` x `height` pixels, over `scene` (a texture of any
    // size, stretched to the window; 0: black).
    void draw(ImDrawData* data, int width, int height, unsigned scene);
    // Whether the last draw drew the interface again.
    bool redrawn() const { return redrawn_; }

private:
    void prepare(int width, int height);

    unsigned fbo_ = 0, texture_ = 0, program_ = 0, vao_ = 0, blank_ = 0;
    int width_ = 0, height_ = 0;
    uint64_t drawn_ = 0;
    bool redrawn_ = false;
};

// What ImGui's draw lists hold, to tell when they changed.
uint64_t drawDataSignature(const ImDrawData& data);

}  // namespace eng
