/*
 * Speaks through whichever backend is in use: an overlong text is cut, wrapped as an utterance,
 * handed on and then counted. The statics at the end reach the headless backend for scenarios.
 * With another backend, reading the stops gives an empty list and setting voices throws.
 */
#include "platform/speech/Speech.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/speech/HeadlessSpeechBackend.h"

namespace eng {

std::optional<Speech::Voice> Speech::findVoice(std::string_view name) const {
    for (auto& v : backend().voices())
        if (v.name == name) return v;
    return std::nullopt;
}

namespace {

// The text must be longer than the limit, since text[n] is read as the first byte to drop. A
// three-byte UTF-8 character starting at byte 1999 moves n back from 2000 to 1999 and is dropped
// whole.
void cutToLimit(std::string& text) {
    size_t n = Speech::kMaxLineBytes;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;  // not inside a character
    size_t space = text.rfind(' ', n);
    // A last space at 1500 becomes the cut; one at 300 is ignored, as cutting there would lose
    // most of what fits.
    if (space != std::string::npos && space > n / 2) n = space;
    engine().log().warning("Speech: a line of " + std::to_string(text.size()) + " bytes is spoken only to byte " +
                           std::to_string(n) + ": \"" + text.substr(0, 40) + "...\"");
    text.resize(n);
}

}  // namespace

int Speech::speak(std::string text, const std::optional<Voice>& voice, float rate, float pitch, float volume) {
    if (text.size() > kMaxLineBytes) cutToLimit(text);
    Utterance u{std::move(text), voice ? std::optional<std::string>(voice->name) : std::nullopt, rate, pitch, volume};
    backend().speak(u, voice ? &*voice : nullptr);
    // Counted after the backend returns, so a call that throws uses up no number.
    return ++spoken_;
}

// Scenarios give the headless synthesizer its voices: {"set": {"static:Speech.voices": ["..."]}},
// and read when it was silenced: "static:Speech.stops" lists, for each stop, how many utterances
// came before it.
ENG_STATICS(Speech, t) {
    t.staticProperty<std::vector<int>>("stops", [] {
        auto* headless = engine().service<Speech>().headless();
        return headless ? headless->stops() : std::vector<int>{};
    });
    t.staticProperty<std::vector<std::string>>(
        "voices",
        [] {
            std::vector<std::string> names;
            for (auto& v : engine().service<Speech>().backend().voices()) names.push_back(v.name);
            return names;
        },
        [](std::vector<std::string> names) {
            auto* headless = engine().service<Speech>().headless();
            if (!headless) throw ValueError("voices can be given only to the headless synthesizer");
            headless->setVoices(names);
        });
}

}  // namespace eng
