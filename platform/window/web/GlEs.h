#pragma once
// OpenGL ES 3.0 (WebGL2) for code written to OpenGL 3.3 core: the two calls it lacks, made of
// what it has, and the shaders' first line turned into the ES dialect.
#include <GLES3/gl3.h>

#include <string>

namespace eng {

inline constexpr const char* kGlslVersion = "#version 300 es";

// A shader written for "#version 330 core" as ES 3.00 reads it: the ES version line, and the
// precisions ES leaves undefined (floats and shadow samplers have no default).
std::string glslEs(const char* source);

}  // namespace eng

// ES names the draw buffers as a list only.
inline void glDrawBuffer(GLenum buffer) { glDrawBuffers(1, &buffer); }

// WebGL2 draws several ranges at once only through an extension: one draw per range.
inline void glMultiDrawArrays(GLenum mode, const GLint* first, const GLsizei* count, GLsizei ranges) {
    for (GLsizei i = 0; i < ranges; ++i) glDrawArrays(mode, first[i], count[i]);
}
