/*
 * Turns the player's entering and leaving of a trigger into the animator's "Open" flag, asking the
 * house about the lock on each entry.
 */
#include "platform/kits/house/LockedDoor.h"

#include "platform/anim/Animator.h"
#include "platform/core/Fault.h"
#include "platform/core/TypeBuilder.h"
#include "platform/kits/house/House.h"

ENG_DESCRIBE(LockedDoor, t) {
    t.field("doorType", &LockedDoor::doorType);
    t.field("door", &LockedDoor::door);
}

void LockedDoor::onTriggerEnter(eng::Collider& other) {
    if (!House::isPlayer(other)) return;
    House* house = House::inScene();
    if (!house) eng::throwMissing("House in the scene");
    // Looked up afresh on entry only: a door unlocked while the player already stands inside opens
    // at his next entry.
    const DoorStateChecker* record = house->door(doorType);
    // A door the house keeps no record of has no key that could open it.
    if (!record || record->doorState) return;
    door->requireComponent<eng::Animator>().setBool("Open", true);
}

void LockedDoor::onTriggerExit(eng::Collider& other) {
    if (!House::isPlayer(other)) return;
    // The lock is not asked here, so a door locked while open still closes.
    door->requireComponent<eng::Animator>().setBool("Open", false);
}
