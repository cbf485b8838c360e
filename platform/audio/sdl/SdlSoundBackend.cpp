/*
 * Turns clips into mono samples at the device's rate and feeds them to a mixer that SDL's audio
 * thread drains through a callback. Samples are made on first play and cached until the scene
 * unloads. Volumes are copied from the engine into the mixer at the start of each frame, so the
 * audio thread reads only the mixer. The speech functions share ownership of that mixer and do not
 * refer to the backend.
 */
#include "platform/audio/sdl/SdlSoundBackend.h"

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "platform/audio/ClipSynth.h"
#include "platform/audio/SoundOutput.h"

namespace eng {

namespace {

constexpr int kWantedRate = 48000;
constexpr int kBufferFrames = 1024;  // about 20 ms: short enough to feel at once

// Runs on SDL's audio thread. A frame is two floats, so 8192 bytes make 1024 frames.
void pull(void* mixer, Uint8* stream, int bytes) {
    // The device asked for float samples and SDL holds it to that format.
    static_cast<Mixer*>(mixer)->mix(reinterpret_cast<float*>(stream), size_t(bytes) / sizeof(float) / 2, 2);
}

// Converts whatever SDL reads to mono floats at `rate`; empty when SDL cannot.
std::vector<float> converted(SDL_AudioFormat format, int channels, int fromRate, const void* data, int bytes,
                             int rate) {
    std::vector<float> out;
    SDL_AudioStream* stream = SDL_NewAudioStream(format, Uint8(channels), fromRate, AUDIO_F32SYS, 1, rate);
    if (!stream) return out;
    // The flush pushes out the tail the resampler holds back; without it the end of the sound
    // would be missing.
    if (SDL_AudioStreamPut(stream, data, bytes) == 0 && SDL_AudioStreamFlush(stream) == 0) {
        out.resize(size_t(SDL_AudioStreamAvailable(stream)) / sizeof(float));
        int got = SDL_AudioStreamGet(stream, out.data(), int(out.size() * sizeof(float)));
        out.resize(got > 0 ? size_t(got) / sizeof(float) : 0);
    }
    SDL_FreeAudioStream(stream);
    return out;
}

}  // namespace

std::unique_ptr<SdlSoundBackend> SdlSoundBackend::open(Engine& engine, std::string dataDir, std::string* why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlSoundBackend> out(new SdlSoundBackend(engine, std::move(dataDir)));
    SDL_AudioSpec want{}, have{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = pull;
    want.userdata = out->mixer_.get();
    // Only the frequency may differ from what was asked; pull() relies on the format and the two
    // channels staying as requested.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (out->device_ == 0) {
        if (why) *why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Clips and speech are converted to this rate, so it must be the one the device really got, or
    // they would play at the wrong pitch.
    out->rate_ = have.freq;
    // The device opens paused. Setting the volumes before it is released keeps the first samples
    // from playing at the mixer's defaults.
    out->frameBegin();
    engine.addSystem(out.get());
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

SdlSoundBackend::~SdlSoundBackend() {
    engine_.removeSystem(this);
    // The callback holds a bare pointer to the mixer, so the device closes here, before the
    // members are destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSoundBackend::play(const SoundStart& sound) {
    if (!sound.asset) return;
    if (Mixer::Samples samples = samplesOf(sound.asset))
        mixer_->play(samples, sound.gain, sound.loop, sound.owner, sound.group);
}

void SdlSoundBackend::stop(const void* owner) { mixer_->stop(owner); }

void SdlSoundBackend::frameBegin() {
    mixer_->setMaster(engine_.masterVolume());
    const auto& output = engine_.service<SoundOutput>();
    // A group left out of this list would stay at the mixer's initial volume of 1, whatever its
    // setting.
    for (SoundGroup g : {SoundGroup::Effects, SoundGroup::Music}) mixer_->setGroup(g, output.groupVolume(g));
}

Mixer::Samples SdlSoundBackend::samplesOf(const AssetRef<AudioClip>& clip) {
    if (auto it = clips_.find(clip.get()); it != clips_.end()) return it->second.samples;
    Mixer::Samples samples;
    // A recipe wins over a file when a clip has both; with neither, the samples stay null and the
    // clip is silent.
    if (clip->synth)
        samples = std::make_shared<const std::vector<float>>(synthesize(*clip->synth, clip->length, rate_));
    else if (!clip->file.empty())
        samples = readFile(*clip);
    // A null result is cached too, so an unreadable file is not tried again on every play in the
    // scene.
    clips_[clip.get()] = {clip, samples};
    return samples;
}

Mixer::Samples SdlSoundBackend::readFile(const AudioClip& clip) {
    const std::string path = (std::filesystem::path(dataDir_) / clip.file).string();
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    std::vector<float> samples;
    if (SDL_LoadWAV(path.c_str(), &wav, &data, &bytes)) {
        samples = converted(wav.format, wav.channels, wav.freq, data, int(bytes), rate_);
        SDL_FreeWAV(data);
    }
    if (samples.empty()) {
        // This set outlives the scene's cache, so a path that fails again in a later scene is not
        // reported twice.
        if (unreadable_.insert(path).second)
            engine_.log().warning("sound: clip \"" + clip.name + "\" plays nothing: cannot read " + path + ": " +
                                  SDL_GetError());
        return nullptr;
    }
    return std::make_shared<const std::vector<float>>(std::move(samples));
}

std::function<void()> SdlSoundBackend::speechSilence() const {
    return [mixer = mixer_] { mixer->clearSpeech(); };
}

SdlSoundBackend::SpeechInput SdlSoundBackend::speechInput() const {
    // The rate is copied when the function is made. Conversion runs on the caller's thread before
    // the mixer's lock is taken, so a long line does not hold up the audio thread while it is
    // resampled.
    return [mixer = mixer_, rate = rate_](std::span<const int16_t> samples, int fromRate) {
        if (samples.empty()) return;
        std::vector<float> line = converted(AUDIO_S16SYS, 1, fromRate, samples.data(), int(samples.size_bytes()), rate);
        mixer->queueSpeech(line);
    };
}

}  // namespace eng
