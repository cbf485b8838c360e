#pragma once
// The UI's type: DejaVu Sans and its bold in one Dear ImGui font atlas, built on the CPU. The
// window's ImGui context draws from this same atlas, so text measured headless has exactly the
// widths the window draws it with. Rich text is wrapped into lines here, for both.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

struct ImFont;
struct ImFontAtlas;

namespace eng {

// A word of one style, measured (canvas units).
struct TextPiece {
    std::string text;
    bool bold = false;
    float size = 0;
    std::optional<glm::vec4> color;
    float width = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0, height = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    float baseSize = 0;
    glm::vec2 size() const;
};

class UiFonts {
public:
    // Built on first use; throws std::runtime_error when the font files are missing.
    static UiFonts& shared();
    ~UiFonts();
    UiFonts(const UiFonts&) = delete;
    UiFonts& operator=(const UiFonts&) = delete;

    ImFontAtlas& atlas() { return *atlas_; }
    ImFont* font(bool bold) const { return bold ? bold_ : regular_; }
    // The inspector's windows keep ImGui's own small size of type.
    ImFont* small() const { return small_; }

    // Lines of at most `width` (a word longer than that stands alone and sticks out), at
    // `baseSize` where the markup sets no size of its own.
    TextBlock wrap(std::string_view text, float width, float baseSize) const;

    static constexpr float kLineSpacing = 1.25f;

private:
    UiFonts();
    ImFontAtlas* atlas_;
    ImFont* regular_ = nullptr;
    ImFont* bold_ = nullptr;
    ImFont* small_ = nullptr;
};

}  // namespace eng
