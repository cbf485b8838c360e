#pragma once
// On a level button's lock overlay: while the overlay shows, the button under it refuses the
// player's touches, so a locked level cannot be chosen.
#include "platform/core/Component.h"

class LevelLock : public eng::Component {
    ENG_COMPONENT(LevelLock)

    void onActivate() { setButtonInteractable(false); }
    void onDeactivate() { setButtonInteractable(true); }

private:
    void setButtonInteractable(bool interactable);
};
