#pragma once
// Smoothing the stair-stepped edges of an image that was not multisampled (fast approximate
// anti-aliasing): where the brightness steps across a pixel, it blends along the edge. The
// window does it as it lays the scene's image out (HudLayer), in the one pass that writes every
// pixel anyway: a pass of its own would cost a software renderer another wait for its threads.
namespace eng {

// GLSL: `vec3 smoothed(sampler2D image, vec2 uv, vec2 texel)`, the colour at `uv` with its
// edge smoothed; `texel`: the size of one of the image's pixels in uv.
extern const char* const kEdgeSmoothingGlsl;

}  // namespace eng
