/*
 * Entering the volume either starts the routine at once or shows a button whose click starts it.
 * Both paths reach invokefunction, which fires TriggerEvents, hides the button, waits, then fires
 * WaitEvent. onStart must come first, since the other methods dereference the button it picks.
 */
#include "world/WaitTrigger.h"

#include "level/LevelControls.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "world/ActionButtons.h"

ENG_DESCRIBE(WaitTrigger, t) {
    using T = WaitTrigger;
    t.field("TriggerEvents", &T::TriggerEvents);
    t.field("WaitEvent", &T::WaitEvent);
    t.field("actionbtn", &T::actionbtn).readOnly();
    t.field("eventwait", &T::eventwait);
    t.field("mode", &T::mode);
    t.field("Action_Trigger", &T::Action_Trigger);
    t.op("InvokeFunction", &T::InvokeFunction);
}

void WaitTrigger::onStart() {
    using LevelControls::ActionUser;
    // Dog and Ball both take the Animal button, so Ball mode also has one for invokefunction to
    // hide.
    actionbtn = LevelControls::actionButton(mode == Mode::Boy ? ActionUser::Boy : ActionUser::Animal);
}

void WaitTrigger::onTriggerEnter(eng::Collider& other) {
    // Tested before mode and tag, so with this off even Boy mode needs no click.
    if (!Action_Trigger) {
        actionbtn->removeAllListeners();
        startRoutine(invokefunction(), "invokefunction");
        return;
    }
    if (mode == Mode::Ball) {
        if (other.gameObject().compareTag("Ball")) startRoutine(invokefunction(), "invokefunction");
        return;
    }
    if (!other.gameObject().compareTag("Player")) return;
    world::showButton(*actionbtn);
    world::wireClick(*actionbtn, *this, &WaitTrigger::InvokeFunction);
}

void WaitTrigger::InvokeFunction() { startRoutine(invokefunction(), "invokefunction"); }

eng::Routine WaitTrigger::invokefunction() {
    TriggerEvents.fire();
    world::hideButton(*actionbtn);
    co_await eng::waitSeconds(eventwait);
    WaitEvent.fire();
}

// Whatever the mode: a Ball-mode trigger that never showed the button still takes it away.
void WaitTrigger::onTriggerExit(eng::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // Only the button is released here; a routine already waiting still fires WaitEvent.
    world::releaseButton(*actionbtn);
}
