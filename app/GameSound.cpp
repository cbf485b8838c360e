/*
 * Connects the engine's sound and speech to real outputs: the SDL device with eSpeak mixed into
 * it, or a WAV file for speech alone. When both functions are used, speakInto goes first, since
 * startSound leaves speech that already has an output as it is.
 */
#include "app/GameSound.h"

#include <stdexcept>

#include "app/GamePaths.h"
#include "app/Options.h"
#include "platform/audio/SoundOutput.h"
#include "platform/audio/sdl/SdlSoundBackend.h"
#include "platform/speech/Speech.h"
#include "platform/speech/espeak/EspeakSpeechBackend.h"

namespace app {

void startSound(eng::Engine& engine) {
    std::string why;
    auto sound = eng::SdlSoundBackend::open(engine, gameDataDir(), &why);
    if (!sound) {
        engine.log().warning("sound: no sound device (" + why + "); the game plays silently");
        return;
    }
    // Both hooks are taken before the move below, which leaves `sound` null.
    eng::SdlSoundBackend::SpeechInput speechInput = sound->speechInput();
    std::function<void()> speechSilence = sound->speechSilence();
    engine.service<eng::SoundOutput>().setBackend(std::move(sound));
    // Speech already going elsewhere (into a file) stays there.
    if (!engine.service<eng::Speech>().headless()) return;
    try {
        engine.service<eng::Speech>().setBackend(
            std::make_unique<eng::EspeakSpeechBackend>(std::move(speechInput), std::move(speechSilence)));
    } catch (const std::exception& e) {
        // Sound is already plugged in here, so a speech failure costs only the speech.
        engine.log().warning(std::string("speech: ") + e.what());
    }
}

void speakInto(eng::Engine& engine, const std::string& path) {
    try {
        engine.service<eng::Speech>().setBackend(std::make_unique<eng::EspeakSpeechBackend>(path));
    } catch (const std::runtime_error& e) {
        throw UsageError(e.what());
    }
}

}  // namespace app
