/*
 * Keeps the interface in a texture and redraws it only when a hash of ImGui's draw data differs
 * from the last one drawn. Each draw then runs one full-screen pass that mixes that texture with
 * the scene into the framebuffer bound on entry. A change of size throws the texture away and
 * forces a redraw.
 */
#include "platform/window/HudLayer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "platform/window/Gl.h"
#include "platform/window/FrameHash.h"
#include "platform/window/GlProgram.h"

namespace eng {

namespace {

// Alpha of 254/255 (about 0.9961) or more counts as opaque and skips the scene lookup. Otherwise,
// premultiplied 0.25 at alpha 0.25 over a scene value of 0.4 gives 0.4 * 0.75 + 0.25 = 0.55.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uHud, uScene;
out vec4 fragColor;
// The interface holds premultiplied colour: laid over the scene as ImGui would have blended it.
void main() {
    vec4 hud = texture(uHud, vUv);
    if (hud.a > 0.996) {
        fragColor = vec4(hud.rgb, 1.0);
        return;
    }
    fragColor = vec4(texture(uScene, vUv).rgb * (1.0 - hud.a) + hud.rgb, 1.0);
}
)";

}  // namespace

// Hashes texture ids, not their texels: new content under an old id leaves the signature as it
// was.
uint64_t drawDataSignature(const ImDrawData& data) {
    FrameHash h;
    h.add(data.DisplaySize);
    h.add(data.FramebufferScale);
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        h.bytes(list.VtxBuffer.Data, size_t(list.VtxBuffer.Size) * sizeof(ImDrawVert));
        h.bytes(list.IdxBuffer.Data, size_t(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& c : list.CmdBuffer) {
            h.add(c.ClipRect);
            h.add(c.TextureId);
            h.add(c.ElemCount);
            h.add(c.IdxOffset);
            h.add(c.VtxOffset);
        }
    }
    return h.h;
}

HudLayer::HudLayer() {
    program_ = glProgram(kScreenTriangleVertex, kFragment);
    glGenVertexArrays(1, &vao_);
    const unsigned char black[4] = {0, 0, 0, 255};
    glGenTextures(1, &blank_);
    glBindTexture(GL_TEXTURE_2D, blank_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, black);
    // The default minifying filter expects mipmaps; without them the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

HudLayer::~HudLayer() {
    // A size of zero frees the framebuffer and its texture and makes no new ones.
    prepare(0, 0);
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &blank_);
    glDeleteProgram(program_);
}

void HudLayer::prepare(int width, int height) {
    if (width == width_ && height == height_) return;
    if (fbo_) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &texture_);
        fbo_ = texture_ = 0;
    }
    width_ = width;
    height_ = height;
    // The new texture has no content yet. Forgetting the signature makes draw fill it, and that
    // redraw also binds the caller's framebuffer again, which the setup below leaves unbound.
    drawn_ = 0;
    if (width <= 0 || height <= 0) return;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void HudLayer::draw(ImDrawData* data, int width, int height, unsigned scene) {
    // Read before prepare, which may change the binding.
    int into = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &into);
    prepare(width, height);
    redrawn_ = false;
    if (!data || !fbo_) return;
    const uint64_t signature = drawDataSignature(*data);
    if (signature != drawn_) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, width, height);
        // A scissor left on would limit the clear and leave old interface pixels behind.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        // ImGui blends its alpha as over-compositing does: the texture holds premultiplied colour.
        ImGui_ImplOpenGL3_RenderDrawData(data);
        glBindFramebuffer(GL_FRAMEBUFFER, unsigned(into));
        drawn_ = signature;
        redrawn_ = true;
    }
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    // The shader does the mixing itself and writes alpha 1.
    glDisable(GL_BLEND);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glUniform1i(glUniform(program_, "uHud"), 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, scene ? scene : blank_);
    glUniform1i(glUniform(program_, "uScene"), 1);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Leaves unit 0 active, as prepare binds its texture without choosing a unit.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace eng
