#pragma once
// Compiling and linking GLSL programs; a fault throws std::runtime_error with the driver's log.
namespace eng {

unsigned glProgram(const char* vertexSource, const char* fragmentSource);
int glUniform(unsigned program, const char* name);

}  // namespace eng
