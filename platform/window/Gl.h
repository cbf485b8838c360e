#pragma once
#ifdef PUPPY_GLES
// OpenGL ES 3.0, the browser's WebGL2 (web/GlEs.h).
#include "platform/window/web/GlEs.h"
#else
// OpenGL 3.3 core, called directly: Mesa's libGL exports every core function.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

namespace eng {
// What ImGui's renderer and our shaders open with.
inline constexpr const char* kGlslVersion = "#version 330 core";
}  // namespace eng
#endif
