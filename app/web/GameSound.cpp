#include "app/GameSound.h"

#include "app/GamePaths.h"
#include "app/Options.h"
#include "platform/audio/SoundOutput.h"
#include "platform/audio/sdl/SdlSoundBackend.h"
#include "platform/speech/Speech.h"
#include "platform/speech/web/WebSpeechBackend.h"

namespace app {

// The page's sound is SDL's on Web Audio, which the browser lets play only after the player's
// first touch or click (the page resumes it then). The browser speaks with its own voices,
// apart from that output.
void startSound(eng::Engine& engine) {
    std::string why;
    if (auto sound = eng::SdlSoundBackend::open(engine, gameDataDir(), &why))
        engine.service<eng::SoundOutput>().setBackend(std::move(sound));
    else
        engine.log().warning("sound: no sound device (" + why + "); the game plays silently");
    if (engine.service<eng::Speech>().headless())
        engine.service<eng::Speech>().setBackend(std::make_unique<eng::WebSpeechBackend>());
}

void speakInto(eng::Engine&, const std::string&) {
    throw UsageError("--speech-to needs espeak-ng, which the browser has not");
}

}  // namespace app
