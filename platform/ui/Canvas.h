#pragma once
// The root of a UI overlay; its scale factor turns screen pixels into canvas units.
#include "platform/core/Component.h"

namespace eng {

class Canvas : public Component {
    ENG_COMPONENT(Canvas)
    float scaleFactor = 1;
};

}  // namespace eng
