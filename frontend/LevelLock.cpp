/*
 * Reaches from the lock overlay up to its parent's Button and sets whether that takes touches,
 * driven by the overlay's own activation and deactivation.
 */
#include "frontend/LevelLock.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"

void LevelLock::setButtonInteractable(bool interactable) {
    eng::GameObject* button = gameObject().parent();
    if (!button || button->destroyed()) return;  // going with its scene
    eng::Button* b = button->getComponent<eng::Button>();
    // A parent without a Button is logged and otherwise left alone.
    if (!b) {
        engine().log().error(describe() + ": its parent carries no Button to lock");
        return;
    }
    b->interactable = interactable;
}

ENG_DESCRIBE(LevelLock, t) {}
