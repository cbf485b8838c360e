#pragma once
// The main menu's way out of the game on the desktop.
#include "platform/core/Component.h"

class QuitGame : public eng::Component {
    ENG_COMPONENT(QuitGame)

    void Quit();
};
