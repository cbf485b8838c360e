/*
 * Shows and wires the button when the player enters, flips the door's animator on each click, and
 * on exit hides the button and drops its run-time handlers.
 */
#include "world/FridgeDoor.h"

#include "platform/anim/Animator.h"
#include "platform/core/TypeBuilder.h"
#include "world/ActionButtons.h"

ENG_DESCRIBE(FridgeDoor, t) {
    t.field("doorstate", &FridgeDoor::doorstate);
    t.field("actionbtn", &FridgeDoor::actionbtn);
    t.field("door", &FridgeDoor::door);
    t.op("doorcloseopen", &FridgeDoor::doorcloseopen);
}

void FridgeDoor::onTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    world::showButton(*actionbtn);
    world::wireClick(*actionbtn, *this, &FridgeDoor::doorcloseopen);
}

void FridgeDoor::doorcloseopen() {
    door->requireComponent<eng::Animator>().setBool("Open", !doorstate);
    // Flipped only after the animator was found and set, so a failed click leaves the state
    // unchanged.
    doorstate = !doorstate;
}

void FridgeDoor::onTriggerExit(eng::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    world::releaseButton(*actionbtn);
}
