#pragma once
// The device's sound output through SDL audio: every sound started is mixed (platform/audio/
// Mixer.h) into one stream that SDL plays on its own thread. Clips sound from their WAV file,
// found in the game's data folder, or from their recipe; each is made once per scene. Speech
// samples handed to speechInput() join the same output.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBackend.h"
#include "platform/core/Engine.h"

namespace eng {

class SdlSoundBackend final : public SoundBackend, public EngineSystem {
public:
    // Mono 16-bit samples at their own rate; safe to call from any thread.
    using SpeechInput = std::function<void(std::span<const int16_t> samples, int sampleRate)>;

    // Null when SDL has no sound device to open, with the reason in `why`. Clip files are
    // read from `dataDir`.
    static std::unique_ptr<SdlSoundBackend> open(Engine& engine, std::string dataDir, std::string* why);
    ~SdlSoundBackend() override;
    SdlSoundBackend(const SdlSoundBackend&) = delete;
    SdlSoundBackend& operator=(const SdlSoundBackend&) = delete;

    void play(const SoundStart& sound) override;
    void stop(const void* owner) override;
    // It may outlive this backend: it keeps the mixer it feeds.
    SpeechInput speechInput() const;
    // Drops the speech handed in but not yet heard; it too keeps the mixer.
    std::function<void()> speechSilence() const;
    int sampleRate() const { return rate_; }

    void frameBegin() override;
    void sceneUnloading() override { clips_.clear(); }

private:
    SdlSoundBackend(Engine& engine, std::string dataDir) : engine_(engine), dataDir_(std::move(dataDir)) {}
    Mixer::Samples samplesOf(const AssetRef<AudioClip>& clip);
    Mixer::Samples readFile(const AudioClip& clip);

    Engine& engine_;
    std::string dataDir_;
    std::shared_ptr<Mixer> mixer_ = std::make_shared<Mixer>();
    uint32_t device_ = 0;
    int rate_ = 0;
    struct Made {
        AssetRef<AudioClip> clip;  // held, so that its address names no other clip meanwhile
        Mixer::Samples samples;
    };
    std::unordered_map<const AudioClip*, Made> clips_;
    std::set<std::string> unreadable_;  // told once each
};

}  // namespace eng
