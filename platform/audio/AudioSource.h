#pragma once
// A sound emitter on a scene object. Playback runs in unscaled time (a paused game still
// finishes its sounds); every sound started goes to the engine's SoundOutput.
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundBackend.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class AudioSource : public Component {
    ENG_COMPONENT(AudioSource)

    AssetRef<AudioClip> clip;
    float volume = 1;  // 0..1
    bool loop = false;
    bool playOnAwake = false;
    // Which of the player's volume settings it follows.
    SoundGroup group = SoundGroup::Effects;

    // Starts `clip` from the beginning. A disabled or hidden source plays nothing.
    void play();
    void stop();
    // Plays `sound` over whatever this source plays, without replacing its clip.
    void playOneShot(AssetRef<AudioClip> sound, float volumeScale = 1);
    // A free-standing sound at a world position, with no source in the scene.
    static void playClipAtPoint(AssetRef<AudioClip> sound, Vec3 position, float volume = 1);

    // While the clip (or a one-shot) has time left; a looping clip plays until stopped.
    bool isPlaying() const;

    void onActivate();
    void onDeactivate();

private:
    bool canPlay(const char* what) const;
    void record(const AssetRef<AudioClip>& sound, float volumeScale, bool looping) const;
    bool playing_ = false;
    double clipEnds_ = 0;     // unscaled time
    double oneShotsEnd_ = 0;  // unscaled time
};

}  // namespace eng
