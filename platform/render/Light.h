#pragma once
// A light source; the game only switches it on and off.
#include "platform/core/Component.h"

namespace eng {

class Light : public Component {
    ENG_COMPONENT(Light)
};

}  // namespace eng
