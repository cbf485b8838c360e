/*
 * Reads the current framebuffer into RGBA bytes, top row first and opaque, and encodes such a
 * picture as PNG through stb into an OutputFile. Only the Pixels value passes between the two
 * steps, so reading needs a current GL context and writing does not.
 */
#include "platform/window/Screenshot.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <stb_image_write.h>

#include "platform/core/OutputFile.h"
#include "platform/window/Gl.h"

namespace eng {

Pixels readFramebuffer(int width, int height) {
    Pixels p;
    p.width = width;
    p.height = height;
    p.rgba.resize(size_t(width) * size_t(height) * 4);
    // Packs rows without padding, so each takes exactly the width * 4 bytes the buffer and the
    // flip below count on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    // GL counts rows from the bottom.
    size_t row = size_t(width) * 4;
    std::vector<unsigned char> tmp(row);
    // Of 5 rows, 0 swaps with 4 and 1 with 3; the middle one stays.
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* a = p.rgba.data() + size_t(y) * row;
        unsigned char* b = p.rgba.data() + size_t(height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}

void writePng(const Pixels& pixels, const std::string& path) {
    try {
        OutputFile out(path);
        auto put = [](void* file, void* data, int size) {
            std::fwrite(data, 1, size_t(size), static_cast<std::FILE*>(file));
        };
        if (!stbi_write_png_to_func(put, out.stream(), pixels.width, pixels.height, 4, pixels.rgba.data(),
                                    pixels.width * 4))
            throw std::runtime_error("the picture could not be encoded");
        // Reached only once the encoder has reported success.
        out.commit();
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("cannot write the screenshot " + path + ": " + e.what());
    }
}

}  // namespace eng
