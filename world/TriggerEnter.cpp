/*
 * Turns a player's entry into a button offer, and the click on it into two event lists fired one
 * after the other. Entry shows and wires the button, the click hides it and starts the routine,
 * and leaving or deactivation takes the button away.
 */
#include "world/TriggerEnter.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "world/ActionButtons.h"

ENG_DESCRIBE(TriggerEnter, t) {
    using T = TriggerEnter;
    t.field("TriggerEvents", &T::TriggerEvents);
    t.field("WaitEvents", &T::WaitEvents);
    t.field("actionbtn", &T::actionbtn);
    t.field("time", &T::time);
    t.op("InvokeFunction", &T::InvokeFunction);
}

void TriggerEnter::onTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    world::showButton(*actionbtn);
    world::wireClick(*actionbtn, *this, &TriggerEnter::InvokeFunction);
}

void TriggerEnter::InvokeFunction() {
    world::hideButton(*actionbtn);
    startRoutine(TriggerWaitEvent(), "TriggerWaitEvent");
}

eng::Routine TriggerEnter::TriggerWaitEvent() {
    TriggerEvents.fire();
    // Leaving the volume doesn't cancel this wait: with `time` at 2, WaitEvents still fires 2
    // seconds after the click.
    co_await eng::waitSeconds(time);
    WaitEvents.fire();
}

void TriggerEnter::onTriggerExit(eng::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    world::releaseButton(*actionbtn);
}

// Its click handler stays: the button may come back wired to this trigger.
void TriggerEnter::onDeactivate() {
    if (eng::Button* b = actionbtn.get()) world::hideButton(*b);
}
