#include "platform/speech/Speech.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/speech/HeadlessSpeechBackend.h"

namespace eng {

Speech::Speech() : backend_(std::make_unique<HeadlessSpeechBackend>()) {}
Speech::~Speech() = default;

void Speech::setBackend(std::unique_ptr<Backend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<HeadlessSpeechBackend>();
}

std::optional<Speech::Voice> Speech::findVoice(std::string_view name) const {
    for (auto& v : backend_->voices())
        if (v.name == name) return v;
    return std::nullopt;
}

int Speech::speak(std::string text, const std::optional<Voice>& voice, float rate, float pitch, float volume) {
    Utterance u{std::move(text), voice ? std::optional<std::string>(voice->name) : std::nullopt, rate, pitch, volume};
    utterances_.push_back(u);
    backend_->speak(utterances_.back(), voice ? &*voice : nullptr);
    return int(utterances_.size());
}

// Scenarios give the headless synthesizer its voices: {"set": {"static:Speech.voices": ["..."]}}.
ENG_STATICS(Speech, t) {
    t.staticProperty<std::vector<std::string>>(
        "voices",
        [] {
            std::vector<std::string> names;
            for (auto& v : engine().service<Speech>().backend().voices()) names.push_back(v.name);
            return names;
        },
        [](std::vector<std::string> names) {
            auto* headless = dynamic_cast<HeadlessSpeechBackend*>(&engine().service<Speech>().backend());
            if (!headless) throw ValueError("voices can be given only to the headless synthesizer");
            headless->setVoices(names);
        });
}

}  // namespace eng
