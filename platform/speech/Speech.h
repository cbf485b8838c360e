#pragma once
// The speech synthesizer: find a voice by name, speak a text. A backend hands speech to the
// device and returns at once; the caller never waits for it. The headless backend records
// every utterance, so that what was said can be read back.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/BackendSeam.h"
#include "platform/speech/HeadlessSpeechBackend.h"
#include "platform/speech/SpeechBackend.h"

namespace eng {

class Speech : public BackendSeam<SpeechBackend, HeadlessSpeechBackend> {
public:
    using Voice = SpeechVoice;

    // The voice of exactly that name, or none.
    std::optional<Voice> findVoice(std::string_view name) const;
    // Longer texts are cut to this many bytes, at a word where there is one, and the cut logged:
    // the synthesizer holds a whole line's samples at once, hundreds of megabytes for a book.
    static constexpr size_t kMaxLineBytes = 2000;

    // Returns the utterance's number (1 for the first).
    int speak(std::string text, const std::optional<Voice>& voice, float rate = 1, float pitch = 1, float volume = 1);
    // Silences what is being said and what waits to be said.
    void stop() { backend().stop(); }

private:
    int spoken_ = 0;
};

}  // namespace eng
