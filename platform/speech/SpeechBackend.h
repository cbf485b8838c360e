#pragma once
// What a speech backend is: the voices it knows and speaking one utterance.
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct SpeechVoice {
    std::string name;  // as asked for ("Microsoft David Desktop")
    std::string id;    // the backend's own name for it
};

struct Utterance {
    std::string text;
    std::optional<std::string> voice;  // none when no voice was found
    float rate = 1, pitch = 1, volume = 1;
};

class SpeechBackend {
public:
    virtual ~SpeechBackend() = default;
    virtual std::vector<SpeechVoice> voices() const = 0;
    // Starts speaking (or queues) and returns at once; `voice` is null for the default voice.
    virtual void speak(const Utterance& utterance, const SpeechVoice* voice) = 0;
    // Falls silent: the line being spoken stops and those waiting are dropped.
    virtual void stop() = 0;
};

}  // namespace eng
