#pragma once
// A rich-text label (markup in `text`); most of the game's texts use it rather than Text.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class RichText : public Component {
    ENG_COMPONENT(RichText)
    std::string text;
    Color color;
};

}  // namespace eng
