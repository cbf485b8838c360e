/*
 * Swaps a leading desktop version line for the ES header, which must come first; other sources
 * just get the header prepended.
 */
#include "platform/window/web/GlEs.h"

#include <cstring>

namespace eng {

std::string glslEs(const char* source) {
    static constexpr const char* kCore = "#version 330 core";
    std::string s = source;
    if (s.starts_with(kCore)) s.erase(0, std::strlen(kCore));
    return std::string(kGlslVersion) + "\nprecision highp float;\nprecision highp int;\n" +
           "precision highp sampler2DShadow;\n" + s;
}

}  // namespace eng
