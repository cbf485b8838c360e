#pragma once
// Speech in the browser: the Web Speech API's synthesizer (speechSynthesis), which speaks on
// its own and queues lines itself. Its voices are the browser's; a page whose browser has no
// synthesizer speaks nothing.
#include "platform/speech/SpeechBackend.h"

namespace eng {

class WebSpeechBackend final : public SpeechBackend {
public:
    std::vector<SpeechVoice> voices() const override;
    void speak(const Utterance& utterance, const SpeechVoice* voice) override;
    void stop() override;
};

}  // namespace eng
