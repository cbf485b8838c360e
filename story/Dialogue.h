#pragma once
// One line of dialogue: while its object is active the panel is open and the line is typed and
// spoken. Cutscenes switch such objects on and off for the span of a line.
#include <string>

#include "platform/core/Component.h"

class Dialogue : public eng::Component {
    ENG_COMPONENT(Dialogue)

    std::string _Dialogue;

    void onActivate();
    // Closes the panel only; the line types out and is spoken to the end.
    void onDeactivate();
};
