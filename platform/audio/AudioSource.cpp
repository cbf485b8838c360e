/*
 * Keeps a source's own account of what is sounding while the backend makes the sound. Starting a
 * clip or one-shot sets an end time from the clip's length, then hands the backend a SoundStart
 * with this source as owner. Whether something still plays is worked out from those times, without
 * asking the backend. Stopping passes the same owner back and clears the state.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/SoundOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

namespace {
constexpr double kTimeEpsilon = 1e-6;
float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

bool AudioSource::canPlay(const char* what) const {
    if (enabled() && gameObject().activeInHierarchy()) return true;
    engine().log().warning(describe() + ": " + what + ": a disabled or hidden audio source plays nothing");
    return false;
}

void AudioSource::record(const AssetRef<AudioClip>& sound, float volumeScale, bool looping) const {
    Engine& e = engine();
    // Group and master volume stay out of the gain, since the output applies them itself. Volume
    // 0.5, scale 0.8, group 0.5 and master 1 give a gain of 0.4 and a heard volume of 0.2.
    const float gain = clampVolume(volume) * volumeScale;
    auto& output = e.service<SoundOutput>();
    output.backend().play({sound->name, volumeScale, gain * output.groupVolume(group) * e.masterVolume(),
                           pathOf(&gameObject()), node().position(), sound, gain, group, looping, this});
}

void AudioSource::play() {
    if (!clip) throwMissing("clip of AudioSource");
    if (!canPlay("Play")) return;
    playing_ = true;
    clipEnds_ = engine().time().unscaledTime + clip->length;
    record(clip, 1, loop);
}

void AudioSource::stop() {
    if (playing_ || oneShotsEnd_ > 0) engine().service<SoundOutput>().backend().stop(this);
    playing_ = false;
    oneShotsEnd_ = 0;
}

void AudioSource::playOneShot(AssetRef<AudioClip> sound, float volumeScale) {
    if (!sound) throwMissing("clip for PlayOneShot");
    if (!canPlay("PlayOneShot")) return;
    // The later end wins: a 3 s sound started at 10 ends at 13, and a 1 s sound started at 11
    // leaves that as it is.
    oneShotsEnd_ = std::max(oneShotsEnd_, engine().time().unscaledTime + sound->length);
    record(sound, volumeScale, false);
}

void AudioSource::playClipAtPoint(AssetRef<AudioClip> sound, Vec3 position, float volume) {
    if (!sound) throwMissing("clip for PlayClipAtPoint");
    Engine& e = Engine::current();
    auto& output = e.service<SoundOutput>();
    const float gain = clampVolume(volume);
    output.backend().play({sound->name, volume, gain * output.groupVolume(SoundGroup::Effects) * e.masterVolume(), "",
                           position, sound, gain, SoundGroup::Effects});
}

bool AudioSource::isPlaying() const {
    // Looking slightly ahead counts a clip as finished when rounding leaves the clock just short
    // of its end.
    const double now = engine().time().unscaledTime + kTimeEpsilon;
    return (playing_ && (loop || now < clipEnds_)) || now < oneShotsEnd_;
}

void AudioSource::onActivate() {
    if (playOnAwake && clip) play();
}

// Like any player, a source that is switched off falls silent.
void AudioSource::onDeactivate() { stop(); }

ENG_DESCRIBE(AudioSource, t) {
    t.field("clip", &AudioSource::clip);
    t.field("volume", &AudioSource::volume);
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.field("group", &AudioSource::group);
    t.property<bool>("isPlaying", &AudioSource::isPlaying);
    t.op("Play", &AudioSource::play);
    t.op("Stop", &AudioSource::stop);
}

}  // namespace eng
