#pragma once
// What a sound output backend is: starting a sound, and silencing what one source plays.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"

namespace eng {

// The player's settings scale each group beneath the master volume.
enum class SoundGroup { Effects, Music };
inline constexpr int kSoundGroups = 2;

struct SoundStart {
    std::string clip;
    float volumeScale = 1;      // the scale the call gave; 1 for a plain play
    float volume = 1;           // source volume x scale x group x master volume, as it would be heard
    std::string source;         // path of the playing object; empty for a free-standing sound
    Vec3 position{};            // where it was heard from
    AssetRef<AudioClip> asset;  // what it sounds like
    float gain = 1;             // source volume x scale: the group's and master volume are the output's to follow
    SoundGroup group = SoundGroup::Effects;
    bool loop = false;            // until the source stops
    const void* owner = nullptr;  // the source, for stop(); null for a free-standing sound
};

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual void play(const SoundStart& sound) = 0;
    // Silences every sound `owner` started.
    virtual void stop(const void* /*owner*/) {}
};

}  // namespace eng

ENG_ENUM(eng::SoundGroup, "Effects", "Music")
