/*
 * Offers the player a shared action button inside a volume and fires the scene's event list when
 * it is clicked. The button is chosen once at start from the mode; entering shows it and wires the
 * click, and both a click and leaving hide it.
 */
#include "world/TriggerEnterEvent.h"

#include "level/LevelControls.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "world/ActionButtons.h"

ENG_DESCRIBE(TriggerEnterEvent, t) {
    using T = TriggerEnterEvent;
    t.field("TriggerEvents", &T::TriggerEvents);
    t.field("actionbtn", &T::actionbtn).readOnly();
    t.field("mode", &T::mode);
    t.op("invokefunction", &T::invokefunction);
    // Scene lists name a button by its object.
    t.opFn<eng::GameObject*>("ActionButtonFunction", [](T& self, eng::GameObject* action) {
        self.ActionButtonFunction(action ? action->getComponent<eng::Button>() : nullptr);
    });
}

void TriggerEnterEvent::onStart() {
    using LevelControls::ActionUser;
    actionbtn = LevelControls::actionButton(mode == Mode::Boy ? ActionUser::Boy : ActionUser::Animal);
}

void TriggerEnterEvent::onTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    world::showButton(*actionbtn);
    ActionButtonFunction(nullptr);
}

// The argument is ignored: a scene list calling this wires the trigger's own button, without
// showing it.
void TriggerEnterEvent::ActionButtonFunction(eng::Button*) {
    world::wireClick(*actionbtn, *this, &TriggerEnterEvent::invokefunction);
}

void TriggerEnterEvent::invokefunction() {
    TriggerEvents.fire();
    // Hidden after the events, so it ends up hidden even if one of them showed it; this trigger
    // shows it again only on the next entry.
    world::hideButton(*actionbtn);
}

// The click stays wired to this trigger until another one takes the button.
void TriggerEnterEvent::onTriggerExit(eng::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    world::hideButton(*actionbtn);
}
