/*
 * Moves one object between parents: first under the chosen dog's mouth, then under a receiver.
 * Each step resolves its nodes before it moves anything, so a missing one leaves the object where
 * it was. GivetoSomeOne doesn't check that Pick ran before.
 */
#include "world/PickableObject.h"

#include <string>

#include "level/SceneLookup.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "progress/PlayerPrefsManager.h"

namespace {

void placeAt(eng::Node& n, const eng::Node& target) {
    n.setPosition(target.position());
    n.setRotation(target.rotation());
    // The scale is copied as a local value, so it counts relative to the object's new parent.
    n.setLocalScale(target.localScale());
}

}  // namespace

void PickableObject::Pick() {
    const int dog = PlayerPrefsManager::CharacterPref();
    engine().log().info(std::to_string(dog));
    eng::Node& mouth = arrayEntry(Parent, dog, "Parent", "CurrentCharacter").require();
    // The same index picks mouth and placement, so both lists must be in the same dog order.
    eng::Node& placement = arrayEntry(new_pos_rot, dog, "new_pos_rot", "CurrentCharacter").require();
    eng::Node& carried = Object->node();
    carried.setParent(&mouth);
    // Placed after the parent is set, so that the placement has the last word.
    placeAt(carried, placement);
}

void PickableObject::GivetoSomeOne() {
    eng::Node& carried = Object->node();
    eng::Node& receiver = GivetoSomeOneParent.require();
    eng::Node& placement = GivetoSomeOnePositoin.require();
    carried.setParent(nullptr);
    carried.setParent(&receiver);
    placeAt(carried, placement);
}

ENG_DESCRIBE(PickableObject, t) {
    using O = PickableObject;
    t.field("Parent", &O::Parent);
    t.field("new_pos_rot", &O::new_pos_rot);
    t.field("Object", &O::Object);
    t.field("GivetoSomeOnePositoin", &O::GivetoSomeOnePositoin);
    t.field("GivetoSomeOneParent", &O::GivetoSomeOneParent);
    t.op("Pick", &O::Pick);
    t.op("GivetoSomeOne", &O::GivetoSomeOne);
}
