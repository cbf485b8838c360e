#pragma once
// Compiling and linking GLSL programs; a fault throws std::runtime_error with the driver's log.
namespace eng {

unsigned glProgram(const char* vertexSource, const char* fragmentSource);
// One triangle over the whole target, drawn with glDrawArrays(GL_TRIANGLES, 0, 3) and no
// vertex buffer; it hands `vUv`, 0..1 across the target, to the fragment shader.
extern const char* const kScreenTriangleVertex;
int glUniform(unsigned program, const char* name);

}  // namespace eng
