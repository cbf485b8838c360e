#pragma once
// Kept so that scenes that carry it load: it has no fields and does nothing.
#include "platform/core/Component.h"

class ScrollBarInput : public eng::Component {
    ENG_COMPONENT(ScrollBarInput)
};
