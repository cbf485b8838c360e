#pragma once
// On a level button's lock overlay: while the overlay shows, the button under it refuses the
// player's touches, so a locked level cannot be chosen. A touch on the lock itself (its own
// button) is answered: a sound, the lock flushes red, and the hint says what opens the level.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/time/Routine.h"
#include "platform/ui/RichText.h"

class LevelLock : public eng::Component {
    ENG_COMPONENT(LevelLock)

    eng::Ref<eng::RichText> Hint;
    eng::Ref<eng::AudioSource> Sound;
    eng::AssetRef<eng::AudioClip> refusedClip;
    float hintSeconds = 2.5f;

    void Refuse();
    eng::Routine ShowRefusal();

    void onActivate() { setButtonInteractable(false); }
    void onDeactivate() { setButtonInteractable(true); }

private:
    void setButtonInteractable(bool interactable);
};
