/*
 * Turns the player's entering and leaving into one on/off value, which drives either the jump
 * button's animator or the active state of the objects in Env.
 */
#include "world/RoomTrigger.h"

#include "level/LevelControls.h"
#include "platform/anim/Animator.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"

ENG_DESCRIBE(RoomTrigger, t) {
    t.field("Env", &RoomTrigger::Env);
    t.field("mode", &RoomTrigger::mode);
}

void RoomTrigger::onTriggerEnter(eng::Collider& other) {
    if (other.gameObject().compareTag("Player")) playerInside(true);
}

void RoomTrigger::onTriggerExit(eng::Collider& other) {
    if (other.gameObject().compareTag("Player")) playerInside(false);
}

void RoomTrigger::playerInside(bool inside) {
    if (mode == Mode::UI) {
        LevelControls::jumpButton().requireComponent<eng::Animator>().setEnabled(inside);
        // Env is left alone in this mode, even when it is filled.
        return;
    }
    for (const auto& o : Env) o->setActive(inside);
}
