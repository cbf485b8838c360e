#pragma once
// Captures the room for reflections; rendering again after the lighting changed keeps them
// right. Headless the renders are counted.
#include "platform/core/Component.h"

namespace eng {

class ReflectionProbe : public Component {
    ENG_COMPONENT(ReflectionProbe)

    void renderProbe() { ++renders_; }
    int renders() const { return renders_; }

private:
    int renders_ = 0;
};

}  // namespace eng
