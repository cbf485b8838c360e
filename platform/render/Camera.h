#pragma once
// A view of the scene; the game only switches cameras on and off.
#include "platform/core/Component.h"

namespace eng {

class Camera : public Component {
    ENG_COMPONENT(Camera)
};

}  // namespace eng
