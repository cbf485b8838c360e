#pragma once
// Speaks nothing and records every utterance and every stop; knows only the voices it is given
// (none unless a test or scenario adds some).
#include <string>
#include <vector>

#include "platform/speech/SpeechBackend.h"

namespace eng {

class HeadlessSpeechBackend final : public SpeechBackend {
public:
    HeadlessSpeechBackend() = default;
    explicit HeadlessSpeechBackend(const std::vector<std::string>& names) { setVoices(names); }

    std::vector<SpeechVoice> voices() const override { return voices_; }
    void speak(const Utterance& utterance, const SpeechVoice*) override { recorded_.push_back(utterance); }
    void stop() override { stops_.push_back(int(recorded_.size())); }

    void setVoices(const std::vector<std::string>& names);
    const std::vector<Utterance>& recorded() const { return recorded_; }
    // For each stop, how many utterances had been spoken before it.
    const std::vector<int>& stops() const { return stops_; }

private:
    std::vector<SpeechVoice> voices_;
    std::vector<Utterance> recorded_;
    std::vector<int> stops_;
};

}  // namespace eng
