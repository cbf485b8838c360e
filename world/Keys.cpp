/*
 * Matches a touched key against the door records of the scene's house and unlocks those that fit.
 * The house is looked up at each touch, so nothing is kept between touches.
 */
#include "world/Keys.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Fault.h"
#include "platform/core/TypeBuilder.h"
#include "platform/kits/house/House.h"

ENG_DESCRIBE(Keys, t) { t.field("doorKeyType", &Keys::doorKeyType); }

void Keys::onStart() {
    const eng::Collider* own = getComponent<eng::Collider>();
    if (own && !own->isTrigger) engine().log().info("Pickupable item should have trigger collider!");
}

void Keys::onTriggerEnter(eng::Collider& other) {
    if (!House::isPlayer(other)) return;
    House* house = House::inScene();
    if (!house) eng::throwMissing("House in the scene");
    for (DoorStateChecker& record : house->doors) {
        // A record must name this very object and the same door type; if none does, the key stays.
        if (record.doorKey.get() != &gameObject() || record.doorType != doorKeyType) continue;
        // false means unlocked here.
        record.doorState = false;
        engine().log().info(std::string(eng::EnumNames<Doors>::names[size_t(record.doorType)]) + " unlocked: True");
        // Gone at the end of the frame; the other records are still looked at.
        engine().destroy(&gameObject());
    }
}
