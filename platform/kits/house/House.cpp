/*
 * Keeps the door records that LockedDoor looks up through door(), and supplies the player test its
 * triggers share.
 */
#include "platform/kits/house/House.h"

#include "platform/core/Fault.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"

ENG_DESCRIBE(House, t) {
    t.field("dropSounds", &House::dropSounds);
    t.field("doors", &House::doors);
    t.op("Interact", &House::Interact);
}

House* House::inScene() { return eng::SceneSingleton<House>::get(); }

bool House::isPlayer(const eng::Collider& other) { return other.gameObject().compareTag("Player"); }

void House::onCreate() { eng::SceneSingleton<House>::registerFirst(*this); }

// The first match wins if a kind is listed twice. The pointer leads into doors itself, so writes
// change the house's record, and it must not be kept once the list grows or is replaced.
DoorStateChecker* House::door(Doors kind) {
    for (DoorStateChecker& d : doors)
        if (d.doorType == kind) return &d;
    return nullptr;
}

void House::Interact(eng::GameObject* switchObject) {
    if (!switchObject) eng::throwMissing("switch object");
    switchObject->sendMessage("SwitchLight");
}
