/*
 * Lets the player swing a door with a shared action button: entering the volume shows the button
 * and wires its click, a click reverses the door, and leaving hides the button. Clicks and the
 * scene's direct open and close calls all end in the same swing, which sets the animator's bool
 * and plays the matching sound. The button is picked at start and has to be there before the first
 * touch.
 */
#include "world/DoorOpenClose.h"

#include "level/LevelControls.h"
#include "platform/anim/Animator.h"
#include "platform/core/TypeBuilder.h"
#include "progress/PlayerPrefsManager.h"
#include "world/ActionButtons.h"

ENG_DESCRIBE(DoorOpenClose, t) {
    using T = DoorOpenClose;
    t.field("doorstate", &T::doorstate);
    t.field("doorclose", &T::doorclose);
    t.field("dooropen", &T::dooropen);
    t.field("audiosource", &T::audiosource).readOnly();
    t.field("actionbtn", &T::actionbtn).readOnly();
    t.field("door", &T::door);
    t.opFn<eng::GameObject*>("ActionButtonFunction", [](T& self, eng::GameObject* action) {
        self.ActionButtonFunction(action ? action->getComponent<eng::Button>() : nullptr);
    });
    t.op("doorcloseopen", &T::doorcloseopen);
    t.op("doorOpen", &T::doorOpen);
    t.op("doorClose", &T::doorClose);
    t.op("changeactionButton", &T::changeactionButton);
}

void DoorOpenClose::onStart() {
    using namespace LevelControls;
    actionbtn = actionButton(doorUser(PlayerPrefsManager::ActivityPref()));
}

void DoorOpenClose::onTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    world::showButton(*actionbtn);
    ActionButtonFunction(nullptr);
}

void DoorOpenClose::ActionButtonFunction(eng::Button*) {
    // Wired anew at each entry, because another trigger may have taken the shared button since.
    // wireClick drops the earlier handlers, so repeated entries do not stack two toggles on one
    // click.
    world::wireClick(*actionbtn, *this, &DoorOpenClose::doorcloseopen);
}

void DoorOpenClose::doorcloseopen() {
    if (doorstate)
        swing(false, doorclose);
    else
        swing(true, dooropen);
    // Flipped last: a swing that throws leaves the state as it was.
    doorstate = !doorstate;
}

void DoorOpenClose::doorOpen() { swing(true, dooropen); }
void DoorOpenClose::doorClose() { swing(false, doorclose); }

// Swaps the reference only; the click is wired to the new button at the next ActionButtonFunction.
void DoorOpenClose::changeactionButton() { actionbtn = LevelControls::actionButton(LevelControls::ActionUser::Animal); }

void DoorOpenClose::swing(bool open, const eng::AssetRef<eng::AudioClip>& sound) {
    door->requireComponent<eng::Animator>().setBool("Open", open);
    audiosource = &requireComponent<eng::AudioSource>();
    audiosource->clip = sound;
    audiosource->play();
}

// The click stays wired to this door until another component takes the button.
void DoorOpenClose::onTriggerExit(eng::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    world::hideButton(*actionbtn);
}
