/*
 * Maps scene start, the DoorOpen operation and the player's entry and exit onto one animator flag.
 */
#include "world/opencloseDoor.h"

#include "platform/anim/Animator.h"
#include "platform/core/TypeBuilder.h"

ENG_DESCRIBE(opencloseDoor, t) {
    t.field("Door", &opencloseDoor::Door);
    t.op("DoorOpen", &opencloseDoor::DoorOpen);
}

void opencloseDoor::onStart() { DoorOpen(); }

void opencloseDoor::DoorOpen() { setOpen(true); }

void opencloseDoor::onTriggerEnter(eng::Collider& other) {
    if (other.gameObject().compareTag("Player")) setOpen(true);
}

void opencloseDoor::onTriggerExit(eng::Collider& other) {
    if (other.gameObject().compareTag("Player")) setOpen(false);
}

// The animator is looked up on the Door object at each call, so Door must be set before onStart.
void opencloseDoor::setOpen(bool open) { Door->requireComponent<eng::Animator>().setBool("Open", open); }
