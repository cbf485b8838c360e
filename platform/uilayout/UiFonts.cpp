#include "platform/uilayout/UiFonts.h"

#include <algorithm>
#include <cfloat>
#include <stdexcept>

#include <imgui.h>

#include "platform/uilayout/UiMarkup.h"

namespace eng {

namespace {

// Large enough that the biggest titles stay sharp when scaled down.
constexpr float kAtlasSize = 48;
// Latin-1, and the few signs beyond it that the UI writes: dashes, quotes, the ellipsis, the
// minus, arrows and the triangles of the arrow buttons.
constexpr ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x2018, 0x201D, 0x2026, 0x2026, 0x2190,
                               0x2193, 0x2212, 0x2212, 0x25B6, 0x25B6, 0x25C0, 0x25C0, 0};

}  // namespace

glm::vec2 TextBlock::size() const {
    glm::vec2 s{0, 0};
    for (const TextLine& l : lines) s = {std::max(s.x, l.width), s.y + l.height};
    return s;
}

UiFonts& UiFonts::shared() {
    static UiFonts fonts;
    return fonts;
}

UiFonts::UiFonts() : atlas_(IM_NEW(ImFontAtlas)) {
    ImFontConfig config;
    config.OversampleH = 2;
    regular_ = atlas_->AddFontFromFileTTF(PUPPY_UI_FONT_DIR "/DejaVuSans.ttf", kAtlasSize, &config, kGlyphs);
    bold_ = atlas_->AddFontFromFileTTF(PUPPY_UI_FONT_DIR "/DejaVuSans-Bold.ttf", kAtlasSize, &config, kGlyphs);
    small_ = atlas_->AddFontFromFileTTF(PUPPY_UI_FONT_DIR "/DejaVuSans.ttf", 15);
    if (!regular_ || !bold_ || !small_ || !atlas_->Build()) {
        IM_DELETE(atlas_);
        throw std::runtime_error("no DejaVu Sans in " PUPPY_UI_FONT_DIR " (fonts-dejavu-core)");
    }
}

UiFonts::~UiFonts() { IM_DELETE(atlas_); }

TextBlock UiFonts::wrap(std::string_view text, float width, float baseSize) const {
    TextBlock block;
    block.baseSize = baseSize;
    block.lines.emplace_back();
    for (const TextRun& run : parseMarkup(text)) {
        ImFont* f = font(run.bold);
        float size = run.size.value_or(baseSize);
        size_t i = 0;
        while (i < run.text.size()) {
            size_t end = run.text.find_first_of(" \n", i);
            if (end == std::string::npos) end = run.text.size();
            bool newline = end < run.text.size() && run.text[end] == '\n';
            std::string word = run.text.substr(i, end - i) + (end < run.text.size() && !newline ? " " : "");
            float w = f->CalcTextSizeA(size, FLT_MAX, 0, word.c_str()).x;
            // The space after a word may hang past the edge.
            float inked = word.ends_with(' ') ? w - f->CalcTextSizeA(size, FLT_MAX, 0, " ").x : w;
            if (block.lines.back().width + inked > width && !block.lines.back().pieces.empty())
                block.lines.emplace_back();
            TextLine& l = block.lines.back();
            l.pieces.push_back({word, run.bold, size, run.color, w});
            l.width += w;
            l.height = std::max(l.height, size * kLineSpacing);
            if (newline) block.lines.emplace_back();
            i = end + 1;
        }
    }
    for (TextLine& l : block.lines) {
        // Measured without the space that ends it: that is where the ink ends.
        if (!l.pieces.empty() && l.pieces.back().text.ends_with(' ')) {
            TextPiece& p = l.pieces.back();
            l.width -= font(p.bold)->CalcTextSizeA(p.size, FLT_MAX, 0, " ").x;
        }
        if (l.height == 0) l.height = baseSize * kLineSpacing;
    }
    return block;
}

}  // namespace eng
