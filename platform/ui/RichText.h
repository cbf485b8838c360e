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
    // The size of its type in canvas units; 0 leaves it to the layout.
    float fontSize = 0;
};

}  // namespace eng
