/*
 * Builds a program from two GLSL sources, turning them into the ES dialect first where PUPPY_GLES
 * is set. It needs a current OpenGL context.
 */
#include "platform/window/GlProgram.h"

#include <stdexcept>
#include <string>

#include "platform/window/Gl.h"

namespace eng {

namespace {

unsigned compile(GLenum kind, const char* source) {
#ifdef PUPPY_GLES
    const std::string es = glslEs(source);
    // `source` now points into `es`, which must live until glShaderSource has copied the text.
    source = es.c_str();
#endif
    unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader: ") + log);
    }
    return s;
}

}  // namespace

// The corners are (-1, -1), (3, -1) and (-1, 3), so the triangle covers the whole -1..1 square;
// the rest is clipped.
const char* const kScreenTriangleVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

unsigned glProgram(const char* vertex, const char* fragment) {
    unsigned p = glCreateProgram();
    unsigned v = compile(GL_VERTEX_SHADER, vertex), f = compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here; it goes when the program does.
    glDeleteShader(v);
    glDeleteShader(f);
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader program: ") + log);
    }
    return p;
}

int glUniform(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

}  // namespace eng
