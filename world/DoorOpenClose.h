#pragma once
// A door the player opens and closes with the action button while standing in its volume, with
// an opening and a closing sound. Locks do not concern it.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"

class DoorOpenClose : public eng::Component {
    ENG_COMPONENT(DoorOpenClose)

    bool doorstate = false;  // true while open
    eng::AssetRef<eng::AudioClip> doorclose;
    eng::AssetRef<eng::AudioClip> dooropen;
    eng::Ref<eng::GameObject> door;

    // `action` is not used: the button is always this door's own.
    void ActionButtonFunction(eng::Button* action);
    void doorcloseopen();
    // Move the door without touching doorstate.
    void doorOpen();
    void doorClose();
    void changeactionButton();

    void onStart();
    void onTriggerEnter(eng::Collider& other);
    void onTriggerExit(eng::Collider& other);

private:
    void swing(bool open, const eng::AssetRef<eng::AudioClip>& sound);
    // This object's own source, looked up again at each swing: it may have been replaced since.
    eng::Ref<eng::AudioSource> audiosource;
    // Chosen before the first frame: the boy's button in the activities where he opens doors.
    eng::Ref<eng::Button> actionbtn;
};
