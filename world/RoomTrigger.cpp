/*
 * Turns the player's entering and leaving into one on/off switch, which mode directs either to the
 * jump button's animator or to the objects in Env.
 */
#include "world/RoomTrigger.h"

#include "level/GameManager.h"
#include "level/SceneLookup.h"
#include "platform/anim/Animator.h"
#include "platform/core/TypeBuilder.h"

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
        GameManager& gm = requireInstance(GameManager::Instance(), "GameManager.Instance");
        gm.jumpButton->requireComponent<eng::Animator>().setEnabled(inside);
        // In UI mode Env is left alone.
        return;
    }
    // An object listed by two rooms follows whichever event came last.
    for (const auto& o : Env) o->setActive(inside);
}
