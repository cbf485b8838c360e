#pragma once
// Speaks nothing; knows only the voices it is given (none unless a test or scenario adds some).
#include "platform/speech/Speech.h"

namespace eng {

class HeadlessSpeechBackend final : public Speech::Backend {
public:
    HeadlessSpeechBackend() = default;
    explicit HeadlessSpeechBackend(std::vector<std::string> names);

    std::vector<Speech::Voice> voices() const override { return voices_; }
    void speak(const Speech::Utterance&, const Speech::Voice*) override {}

    void setVoices(const std::vector<std::string>& names);

private:
    std::vector<Speech::Voice> voices_;
};

}  // namespace eng
