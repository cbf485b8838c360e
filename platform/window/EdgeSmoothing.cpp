/*
 * Draws a copy of a rendered image with its jagged edges softened, limited to the part that
 * changed. The constructor builds the program and vertex array that run uses and the destructor
 * frees them, so all three need the GL context current.
 */
#include "platform/window/EdgeSmoothing.h"

#include <algorithm>

#include "platform/window/Gl.h"
#include "platform/window/GlProgram.h"

namespace eng {

namespace {

// For a vertical edge, 1 on the left and 0 on the right, dir starts as (0, 2), along the edge;
// divided by 0 + 0.0625 it is 32, clamped to 8 texels. Without reduce that divisor would be 0. The
// wider mix b gives way to a when its brightness leaves the local range.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;  // of the scene's image
out vec4 fragColor;
vec3 at(vec2 uv) { return texture(uScene, uv).rgb; }
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
// Fast approximate anti-aliasing: where the brightness steps across a pixel, blend along the
// edge it runs in.
vec3 smoothed(vec2 uv) {
    vec3 m = at(uv);
    float nw = luma(at(uv + vec2(-1.0, -1.0) * uTexel)), ne = luma(at(uv + vec2(1.0, -1.0) * uTexel));
    float sw = luma(at(uv + vec2(-1.0, 1.0) * uTexel)), se = luma(at(uv + vec2(1.0, 1.0) * uTexel));
    float lm = luma(m);
    float lo = min(lm, min(min(nw, ne), min(sw, se))), hi = max(lm, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.04, hi * 0.125)) return m;
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (at(uv + dir * (1.0 / 3.0 - 0.5)) + at(uv + dir * (2.0 / 3.0 - 0.5)));
    vec3 b = a * 0.5 + 0.25 * (at(uv - dir * 0.5) + at(uv + dir * 0.5));
    float lb = luma(b);
    return lb < lo || lb > hi ? a : b;
}
void main() { fragColor = vec4(smoothed(vUv), 1.0); }
)";

}  // namespace

EdgeSmoothing::EdgeSmoothing() {
    program_ = glProgram(kScreenTriangleVertex, kFragment);
    glGenVertexArrays(1, &vao_);
}

EdgeSmoothing::~EdgeSmoothing() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

// The source must be size pixels large and not the texture behind into, as GL leaves reading what
// is being drawn undefined.
void EdgeSmoothing::run(unsigned source, unsigned into, glm::ivec2 size, glm::ivec4 area) {
    // A pixel's smoothing reads its neighbours: the ring round the area changes too.
    area = {std::max(0, area.x - 2), std::max(0, area.y - 2), std::min(size.x, area.z + 2), std::min(size.y, area.w + 2)};
    glBindFramebuffer(GL_FRAMEBUFFER, into);
    glViewport(0, 0, size.x, size.y);
    glEnable(GL_SCISSOR_TEST);
    // The viewport stays whole so that vUv still spans the image. An area of 0, 10, 50, 60 has
    // grown to 0, 8, 52, 62, a scissor of 52 x 54.
    glScissor(area.x, area.y, area.z - area.x, area.w - area.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glUniform1i(glUniform(program_, "uScene"), 0);
    glUniform2f(glUniform(program_, "uTexel"), 1.0f / float(std::max(1, size.x)), 1.0f / float(std::max(1, size.y)));
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace eng
