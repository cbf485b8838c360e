/*
 * Hands lines to the browser's speechSynthesis through small JavaScript functions and lists its
 * voices. The names cross over as one newline-separated string, which voices() splits; a voice's
 * id is simply its name, and webSpeak looks it up again for each line. Without speechSynthesis the
 * list is empty and the other calls do nothing.
 */
#include "platform/speech/web/WebSpeechBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace eng {

namespace {

// The voices' names, one a line; malloc'ed, for the caller to free.
EM_JS(char*, webVoiceNames, (), {
    if (typeof speechSynthesis === "undefined") return 0;
    const newline = String.fromCharCode(10);
    const names = speechSynthesis.getVoices().map(v => v.name.split(newline).join(" ")).join(newline);
    const size = lengthBytesUTF8(names) + 1;
    const out = _malloc(size);
    stringToUTF8(names, out, size);
    return out;
});

// Both strings are copied into JavaScript, so the pointers need to last only for this call. A null
// or unmatched voice leaves u.voice unset, and the browser picks its default.
EM_JS(void, webSpeak, (const char* text, const char* voice, float rate, float pitch, float volume), {
    if (typeof speechSynthesis === "undefined") return;
    const u = new SpeechSynthesisUtterance(UTF8ToString(text));
    const name = voice ? UTF8ToString(voice) : "";
    const found = speechSynthesis.getVoices().find(v => v.name === name);
    if (found) u.voice = found;
    u.rate = rate;
    u.pitch = pitch;
    u.volume = volume;
    speechSynthesis.speak(u);
});

// cancel() also drops the lines still waiting in the browser's queue.
EM_JS(void, webStopSpeaking, (), {
    if (typeof speechSynthesis !== "undefined") speechSynthesis.cancel();
});

}  // namespace

std::vector<SpeechVoice> WebSpeechBackend::voices() const {
    std::vector<SpeechVoice> out;
    char* names = webVoiceNames();
    if (!names) return out;
    std::string all = names;
    std::free(names);
    for (size_t start = 0; start < all.size();) {
        // find() gives npos after the last newline, which min() turns into the length: "Ann\nBob"
        // is cut at 3 and then at 7, and start = 8 ends the loop.
        size_t end = std::min(all.find('\n', start), all.size());
        // An empty name is skipped, since nothing could be chosen by it.
        if (end > start) out.push_back({all.substr(start, end - start), all.substr(start, end - start)});
        start = end + 1;
    }
    return out;
}

// Within the ranges the Web Speech API takes.
void WebSpeechBackend::speak(const Utterance& utterance, const SpeechVoice* voice) {
    webSpeak(utterance.text.c_str(), voice ? voice->id.c_str() : nullptr, std::clamp(utterance.rate, 0.1f, 10.0f),
             std::clamp(utterance.pitch, 0.0f, 2.0f), std::clamp(utterance.volume, 0.0f, 1.0f));
}

void WebSpeechBackend::stop() { webStopSpeaking(); }

}  // namespace eng
