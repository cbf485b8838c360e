#pragma once
// A plain text label.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class Text : public Component {
    ENG_COMPONENT(Text)
    std::string text;
    Color color;
    // The size of its type in canvas units; 0 leaves it to the layout.
    float fontSize = 0;
};

}  // namespace eng
