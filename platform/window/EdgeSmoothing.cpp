#include "platform/window/EdgeSmoothing.h"

namespace eng {

const char* const kEdgeSmoothingGlsl = R"(
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 smoothed(sampler2D image, vec2 uv, vec2 texel) {
    vec3 m = texture(image, uv).rgb;
    float nw = luma(texture(image, uv + vec2(-1.0, -1.0) * texel).rgb), ne = luma(texture(image, uv + vec2(1.0, -1.0) * texel).rgb);
    float sw = luma(texture(image, uv + vec2(-1.0, 1.0) * texel).rgb), se = luma(texture(image, uv + vec2(1.0, 1.0) * texel).rgb);
    float lm = luma(m);
    float lo = min(lm, min(min(nw, ne), min(sw, se))), hi = max(lm, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.04, hi * 0.125)) return m;
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * texel;
    vec3 a = 0.5 * (texture(image, uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(image, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(image, uv - dir * 0.5).rgb + texture(image, uv + dir * 0.5).rgb);
    float lb = luma(b);
    return lb < lo || lb > hi ? a : b;
}
)";

}  // namespace eng
