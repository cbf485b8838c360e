#pragma once
// What the window shows, saved as a PNG.
#include <string>
#include <vector>

namespace eng {

struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // top row first
};

// The current framebuffer, as drawn so far this frame.
Pixels readFramebuffer(int width, int height);
// Throws std::runtime_error naming the file when it cannot be written.
void writePng(const Pixels& pixels, const std::string& path);

}  // namespace eng
